// The main window's export buttons as the editor runs them: each asks for the file with the
// "Export JMS" dialog, writes it through the export library, and reports a failure in a message
// box (no file is then left behind).
#pragma once

#include <string>
#include <string_view>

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

 private:
  std::string AskPath();
  template <typename Write>
  bool Export(Write write);

  Dialogs& dialogs_;
};
