/*
 * Carries out the project commands on a Scene. Opening is split: Readable reads the text,
 * OpenStarted records the file name, and OpenFinished applies what ReadProject built and lists the
 * files that failed to load. Save and SaveAs both write through WriteTo, which asks the host for
 * the heightmap path first; ProjectFile, CurrentProjectName and Named change only after a write
 * succeeds. A FileError is caught where each command meets the project library and becomes a
 * message box.
 */
#include "app/document/ProjectCommands.h"

#include "app/document/ProjectHost.h"
#include "platform/Dialogs.h"
#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "platform/Progress.h"
#include "project/FlatTerrain.h"
#include "project/ProjectFile.h"
#include "project/Scene.h"
#include "terrain/ELandScape.h"

namespace {
// Project name marking a project not yet named; SaveAs then asks for one.
constexpr const char* kUnnamed = "[null]";
constexpr const char* kFilter = "QORV Project|*.qorv";
constexpr const char* kOpenTitle = "QORV - Open Project";
constexpr const char* kSaveTitle = "QORV - Save Project";

// Removes every double quote, e.g. `My "big" map` becomes `My big map`.
std::string WithoutQuotes(std::string name) {
  std::erase(name, '"');
  return name;
}
}  // namespace

ProjectCommands::ProjectCommands(Scene& scene, Dialogs& dialogs, ProjectHost& host)
    : scene_(scene), dialogs_(dialogs), host_(host) {}

std::string ProjectCommands::AskProjectToOpen() {
  // The dialog starts in the program folder and shows openFileName_.
  return dialogs_.OpenFile({kOpenTitle, kFilter, ProgramFolder(), openFileName_});
}

void ProjectCommands::NewProject() { host_.ShowWizard(); }

void ProjectCommands::ShowProblems(const std::vector<FileError>& problems, const std::string& title) {
  // A load with no problems shows no message.
  if (problems.empty()) return;
  std::string text = "The project was opened, but some of the files it names could not be loaded:\n";
  for (const FileError& problem : problems) text += "\n" + std::string(problem.what());
  text +=
      "\n\nMissing models are kept as boxes marked \"(missing)\" and are saved back unchanged. "
      "Put the files back (or correct their paths) and open the project again.";
  dialogs_.MessageBox(text, title);
}

void ProjectCommands::OpenFailed(const FileError& error) {
  dialogs_.MessageBox(std::string(error.what()) + "\n\nThe project was not opened; the scene is as it was.",
                      kOpenTitle);
}

std::optional<ProjectText> ProjectCommands::Readable(const std::string& FName) {
  try {
    return ReadProjectText(FName);
  } catch (const FileError& e) {
    OpenFailed(e);
    return std::nullopt;
  }
}

void ProjectCommands::OpenStarted(const std::string& FName) { openFileName_ = FName; }

void ProjectCommands::OpenFinished(const std::string& FName, LoadedProject loaded) {
  const std::vector<FileError> problems = ApplyProject(scene_, std::move(loaded));
  // ProjectFile is set even when some named files failed, so a later Save writes back to this
  // file.
  scene_.Project.ProjectFile = FName;
  ShowProblems(problems, kOpenTitle);
}

bool ProjectCommands::Save() {
  // Without a file there is nowhere to save to: ask, as Save As does.
  if (scene_.Project.ProjectFile.empty()) return SaveAs();
  // The current name is kept; when WriteTo fails, Named stays as it was.
  if (!WriteTo(scene_.Project.ProjectFile, scene_.Project.CurrentProjectName)) return false;
  scene_.Project.Named = true;
  return true;
}

bool ProjectCommands::SaveAs() {
  std::string path = dialogs_.SaveFile({kSaveTitle, kFilter, {}, scene_.Project.ProjectFile});
  if (path.empty()) return false;
  // A name read from a file may hold a double quote, which the file cannot store: offer it without.
  const std::string& current = scene_.Project.CurrentProjectName;
  // Three cases: an unnamed project asks with nothing offered, a name holding a quote asks with
  // the quotes removed, and any other name is kept without asking.
  std::string name = current == kUnnamed                      ? AskProjectName()
                     : current.find('"') != std::string::npos ? AskProjectName(WithoutQuotes(current))
                                                              : current;
  if (!WriteTo(path, name)) return false;
  // The scene takes the new path and name only once the file is written.
  scene_.Project.ProjectFile = path;
  scene_.Project.CurrentProjectName = name;
  scene_.Project.Named = true;
  return true;
}

std::string ProjectCommands::AskProjectName(const std::string& offered) {
  // Asks again until the answer holds no double quote.
  for (;;) {
    // A cancelled prompt gives the empty name.
    std::string name = dialogs_.InputBox("Enter A Project Name", kSaveTitle, offered);
    if (name.find('"') == std::string::npos) return name;
    dialogs_.MessageBox("A project name cannot contain a double quote (\"). Enter the name without it.",
                        kSaveTitle);
  }
}

bool ProjectCommands::WriteTo(const std::string& path, const std::string& name) {
  const std::optional<std::string> heightmap = host_.HeightmapFileForSave();
  // No path means the user cancelled choosing one: nothing is written and no message is shown.
  if (!heightmap) return false;
  ProjectState& project = scene_.Project;
  // The new heightmap path is set on the scene before WriteProject runs; the old one is kept to
  // put back if the write fails.
  const std::string storedBefore = project.ProjectHeightFile;
  if (!heightmap->empty()) project.ProjectHeightFile = *heightmap;
  try {
    // An empty heightmap path, meaning the project's file already holds it, is passed on empty;
    // otherwise the stored path is resolved first.
    WriteProject(scene_, name, path, heightmap->empty() ? std::string() : ResolveStoredPath(*heightmap));
  } catch (const FileError& e) {
    project.ProjectHeightFile = storedBefore;
    dialogs_.MessageBox("Error saving file: " + std::string(e.what()) +
                            "\n\nThe project was not saved; its files on disk are as they were.",
                        kSaveTitle);
    return false;
  }
  // UnreadHeightmap is cleared only when a new heightmap path was written.
  if (!heightmap->empty()) project.UnreadHeightmap.clear();
  return true;
}

void ProjectCommands::LoadDefaultProject(Progress& progress) {
  const std::string path = ProgramFolder() + "/default.qorv";
  try {
    // ReadProject builds into the landscape's successor; ApplyProject's list of unloaded files is
    // then shown under the program's title.
    ShowProblems(ApplyProject(scene_, ReadProject(ReadProjectText(path), path, scene_.Landscape->Successor(),
                                                  scene_.Textures(), progress)),
                 "Qorvane");
  } catch (const FileError& e) {
    dialogs_.MessageBox(
        std::string(e.what()) + "\n\nThe default project could not be read; starting with a flat terrain.",
        "Qorvane");
    BuildFlatTerrain(scene_);
  }
}
