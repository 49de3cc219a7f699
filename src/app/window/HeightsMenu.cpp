/*
 * Adds the heightmap commands to the window's File and Edit menus and runs them against the
 * editor. Import asks Dialogs for a file, lets FrmImportHeightmap prepare it, and hands an
 * accepted result to the editor's ReplaceHeightmap. Export writes the editor's heightmap to a
 * chosen path. Erode opens FrmErodeTerrain, which does its work through the editor's ErodeOnWorker
 * and ends in ReplaceHeightmap the same way.
 */
#include "app/window/HeightsMenu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "app/document/Editor.h"
#include "builder/ui/FrmErodeTerrain.h"
#include "builder/ui/FrmImportHeightmap.h"
#include "platform/Dialogs.h"
#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "terrain/HeightmapExport.h"

HeightsMenu::HeightsMenu(QMenu* file, QAction* fileBefore, QMenu* edit, Editor& editor, Dialogs& dialogs,
                         QWidget* window)
    : QObject(window), editor_(editor), dialogs_(dialogs), window_(window) {
  auto* import = new QAction("&Import Heightmap...", file);
  import->setObjectName("importHeightmapAction");
  auto* exportAction = new QAction("E&xport Heightmap...", file);
  exportAction->setObjectName("exportHeightmapAction");
  file->insertAction(fileBefore, import);
  file->insertAction(fileBefore, exportAction);
  connect(import, &QAction::triggered, this, &HeightsMenu::ImportHeightmap);
  connect(exportAction, &QAction::triggered, this, &HeightsMenu::ExportHeightmap);

  edit->addSeparator();
  QAction* sixteen = edit->addAction("Use &16-bit Heights");
  sixteen->setObjectName("sixteenBitAction");
  QAction* erode = edit->addAction("&Erode Terrain...");
  erode->setObjectName("erodeTerrainAction");
  connect(sixteen, &QAction::triggered, this, [this] { editor_.UseSixteenBitHeights(); });
  connect(erode, &QAction::triggered, this, &HeightsMenu::ErodeTerrain);
  // Re-checked each time Edit opens: the item is enabled only once the editor has started and
  // while its heights are not yet 16-bit.
  connect(edit, &QMenu::aboutToShow, this,
          [this, sixteen] { sixteen->setEnabled(editor_.Started() && !editor_.HasSixteenBitHeights()); });
}

void HeightsMenu::ImportHeightmap() {
  const std::string path =
      dialogs_.OpenFile({"Import Heightmap", "Heightmaps|*.png;*.bmp;*.tif;*.tiff;*.raw;*.r16|All files|*",
                         ProgramFolder(), ""});
  // An empty path ends the command with nothing changed.
  if (path.empty()) return;
  FrmImportHeightmap dialog(path, window_);
  if (dialog.exec() == QDialog::Accepted) editor_.ReplaceHeightmap(dialog.Result(), "Import Heightmap");
}

void HeightsMenu::ExportHeightmap() {
  const std::string path = dialogs_.SaveFile(
      {"Export Heightmap", "16-bit PNG|*.png|16-bit RAW|*.r16|8-bit Bitmap|*.bmp", ProgramFolder(), ""});
  if (path.empty()) return;
  try {
    ::ExportHeightmap(editor_.Heightmap(), path);
  } catch (const FileError& e) {
    // A FileError is shown with its own text, followed by a note that nothing was exported.
    dialogs_.MessageBox(std::string(e.what()) + "\n\nThe heightmap was not exported.", "Export Heightmap");
  }
}

void HeightsMenu::ErodeTerrain() {
  // While the editor is busy, or when the heightmap is empty, the command does nothing.
  if (editor_.Busy() || editor_.Heightmap().isNull()) return;
  FrmErodeTerrain dialog({editor_.Work(),
                          [this](const ErosionSettings& settings, std::function<void(const QImage&)> done) {
                            return editor_.ErodeOnWorker(settings, std::move(done));
                          }},
                         window_);
  if (dialog.exec() == QDialog::Accepted) editor_.ReplaceHeightmap(dialog.Result(), "Erode Terrain");
}
