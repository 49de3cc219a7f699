/*
 * Each export hands Export a lambda that writes to the chosen path. Export asks for the path and
 * returns false when the dialog is cancelled with an empty answer. It turns a FileError into a
 * message box and returns false.
 */
#include "app/editor/ExportCommands.h"

#include "export/ObjectExport.h"
#include "export/TerrainExport.h"
#include "platform/Dialogs.h"
#include "platform/FileError.h"

namespace {
constexpr const char* kTitle = "Export JMS";
}

std::string ExportCommands::AskPath() { return dialogs_.SaveFile({kTitle, "JMS|*.jms", {}, {}}); }

// Write is any callable that takes the path. Only FileError is caught; any other exception reaches
// the caller.
template <typename Write>
bool ExportCommands::Export(Write write) {
  const std::string path = AskPath();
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

bool ExportCommands::TerrainJms(const ELandScape& landscape, std::string_view separator,
                                const GroundLayers& layers) {
  return Export([&](const std::string& path) { ExportTerrainJms(landscape, separator, path, layers); });
}

bool ExportCommands::TerrainTriangles(const ELandScape& landscape) {
  return Export([&](const std::string& path) { ExportTerrainTriangles(landscape, path); });
}

bool ExportCommands::SelectedObjectJms(const EObject* selected, std::string_view separator) {
  // A missing selection is reported before the dialog opens, so no path is asked for.
  if (!selected) {
    dialogs_.MessageBox("Error! No Object selected.", "Qorvane");
    return false;
  }
  return Export([&](const std::string& path) { ExportObjectJms(*selected, separator, path); });
}

void ExportCommands::ShowJmsDialog() { AskPath(); }
