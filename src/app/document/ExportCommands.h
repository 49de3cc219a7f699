// The main window's export buttons as the editor runs them: each asks for the file with the
// "Export JMS" dialog, writes it through the export library, and reports a failure in a message
// box (no file is then left behind). The JMS exports first run the level check on what they
// will write: when it finds errors they are listed and the user chooses whether to go on.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "export/LevelMesh.h"
#include "terrain/GroundLayers.h"

class Dialogs;
class ELandScape;
class EObject;

class ExportCommands {
 public:
  explicit ExportCommands(Dialogs& dialogs) : dialogs_(dialogs) {}

  // "JMS .1": the terrain as a JMS file. True when a file was written.
  bool TerrainJms(const ELandScape& landscape, std::string_view separator, const GroundLayers& layers = {});
  // "Terrain Model": the terrain triangle list.
  bool TerrainTriangles(const ELandScape& landscape);
  // "JMS .2": the selected object, null when none is selected.
  bool SelectedObjectJms(const EObject* selected, std::string_view separator);
  // "J M S": shows the dialog and does nothing with the answer.
  void ShowJmsDialog();
  // "Export Level...", once the level is built: checked, then written as one JMS file where the
  // user says. True when a file was written.
  bool Level(const LevelMesh& level, std::string_view separator);
  // The level could not be built: says why; nothing is written.
  void LevelFailed(const std::string& reason);

 private:
  // The level check of what `build` makes: true to go on with the export. A level that cannot be
  // built goes on: the export itself then says why it cannot be written.
  bool CheckBeforeExport(const std::function<LevelMesh()>& build);
  std::string AskPath();
  template <typename Write>
  bool Export(Write write);

  Dialogs& dialogs_;
};
