/*
 * Runs each export button the same way: the JMS exports first hand the mesh they will write to
 * CheckBeforeExport, then Export asks for a path through AskPath and passes it to a writer lambda.
 * An empty path returns false without a message. A FileError from the writer becomes a message box
 * and a false result. The check builds its own mesh from the same inputs the writer uses, except
 * in Level, whose mesh is built already and is checked as it is.
 */
#include "app/document/ExportCommands.h"

#include <algorithm>

#include "export/LevelCheck.h"
#include "export/LevelExport.h"
#include "export/LevelJoin.h"
#include "export/ObjectExport.h"
#include "export/TerrainExport.h"
#include "objects/EObject.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/FileError.h"

namespace {
// Title of the save dialog and of the export's message boxes and question.
constexpr const char* kTitle = "Export JMS";
// Problems listed in the question before an export; Check Level lists them all.
constexpr std::size_t kProblemsAsked = 12;

std::string SeverityName(ProblemSeverity severity) {
  return severity == ProblemSeverity::Error ? "error" : "warning";
}
}  // namespace

std::string ExportCommands::AskPath() { return dialogs_.SaveFile({kTitle, "JMS|*.jms", {}, {}}); }

template <typename Write>
bool ExportCommands::Export(Write write) {
  const std::string path = AskPath();
  // An empty path is a cancelled dialog: nothing is written and no message is shown.
  if (path.empty()) return false;
  try {
    write(path);
    return true;
  } catch (const FileError& e) {
    dialogs_.MessageBox("Error exporting file: " + std::string(e.what()) + "\n\nNothing was written.",
                        kTitle);
    return false;
  }
}

bool ExportCommands::CheckBeforeExport(const std::function<LevelMesh()>& build) {
  std::vector<LevelProblem> problems;
  try {
    problems = CheckLevel(build());
  } catch (const FileError&) {
    return true;
  }
  // When HasErrors finds none, the user is not asked and the export goes straight on.
  if (!HasErrors(problems)) return true;
  std::size_t errors = 0;
  // The bool adds as 0 or 1, so this counts the Error entries and the rest count as warnings; e.g.
  // 3 errors among 15 problems reads "3 errors and 12 warnings".
  for (const LevelProblem& p : problems) errors += p.severity == ProblemSeverity::Error;
  std::string text = "The level check found " + std::to_string(errors) + " errors and " +
                     std::to_string(problems.size() - errors) +
                     " warnings; the game's model compiler may refuse the file:\n\n";
  // At most kProblemsAsked lines: with 15 problems the first 12 are listed and the tail adds "...
  // and 3 more".
  for (std::size_t i = 0; i < std::min(problems.size(), kProblemsAsked); ++i)
    text += SeverityName(problems[i].severity) + " " + ProblemLine(problems[i]) + "\n";
  if (problems.size() > kProblemsAsked)
    text += "... and " + std::to_string(problems.size() - kProblemsAsked) +
            " more (Level > Check Level lists them all)\n";
  text += "\nExport anyway?";
  // Choice 0 is "Export Anyway"; Cancel, or any other result, stops the export.
  return dialogs_.Choose(text, kTitle, {"Export Anyway", "Cancel"}) == 0;
}

bool ExportCommands::TerrainJms(const ELandScape& landscape, std::string_view separator,
                                const GroundLayers& layers) {
  // The mesh is built from the landscape and layers, with the remaining arguments defaulted,
  // before any path is asked.
  if (!CheckBeforeExport([&] { return BuildLevelMesh(landscape, layers, {}, {}, {}); })) return false;
  return Export([&](const std::string& path) { ExportTerrainJms(landscape, separator, path, layers); });
}

// No level check here: the triangle list goes straight to the path dialog.
bool ExportCommands::TerrainTriangles(const ELandScape& landscape) {
  return Export([&](const std::string& path) { ExportTerrainTriangles(landscape, path); });
}

bool ExportCommands::SelectedObjectJms(const EObject* selected, std::string_view separator) {
  if (!selected) {
    dialogs_.MessageBox("Error! No Object selected.", "Qorvane");
    return false;
  }
  if (!CheckBeforeExport([&] { return BuildObjectMesh(*selected, {}); })) return false;
  return Export([&](const std::string& path) { ExportObjectJms(*selected, separator, path); });
}

bool ExportCommands::Level(const LevelMesh& level, std::string_view separator) {
  // The lambda returns `level` by value, so the check gets a copy of the built mesh.
  if (!CheckBeforeExport([&] { return level; })) return false;
  return Export(
      [&](const std::string& path) { WriteFileAtomically(path, LevelJmsText(level, separator, path)); });
}

void ExportCommands::LevelFailed(const std::string& reason) {
  dialogs_.MessageBox("Error exporting file: " + reason + "\n\nNothing was written.", kTitle);
}

void ExportCommands::ShowJmsDialog() { AskPath(); }
