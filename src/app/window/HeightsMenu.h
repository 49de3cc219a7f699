// The main window's heightmap commands: File -> "Import Heightmap..." and "Export
// Heightmap...", Edit -> "Use 16-bit Heights" and "Erode Terrain...". Each change of the
// heights is one undo step; nothing is written before Save but the exported file.
#pragma once

#include <QObject>

class Dialogs;
class Editor;
class QAction;
class QMenu;
class QWidget;

class HeightsMenu : public QObject {
 public:
  // The File items go before `fileBefore`, the Edit items at the end of `edit`. Owned by `window`.
  HeightsMenu(QMenu* file, QAction* fileBefore, QMenu* edit, Editor& editor, Dialogs& dialogs,
              QWidget* window);

  void ImportHeightmap();
  void ExportHeightmap();
  void ErodeTerrain();

 private:
  Editor& editor_;
  Dialogs& dialogs_;
  QWidget* window_;
};
