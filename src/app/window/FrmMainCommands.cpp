// The File and Edit menus' document commands and the export buttons, handed to the editor.
#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

#include "app/document/ExportCommands.h"
#include "app/window/FrmMain.h"
#include "project/Scene.h"

// Open, Save, Save As and Delete go straight to the editor; ConnectHandlers wires them through
// Command, so they are refused while long work runs.
void FrmMain::OpenChosen() { editor_.Open(); }

void FrmMain::SaveChosen() { editor_.Save(); }

void FrmMain::SaveAsChosen() { editor_.SaveAs(); }

void FrmMain::DeleteChosen() { editor_.DeleteChosen(); }

// The exports join numbers with the text of separatorText_, read afresh for every export.
void FrmMain::TerrainJmsClicked() {
  editor_.Exports().TerrainJms(*CurrentScene().Landscape, separatorText_->toPlainText().toStdString(),
                               CurrentScene().Ground);
}

void FrmMain::TerrainModelClicked() { editor_.Exports().TerrainTriangles(*CurrentScene().Landscape); }

void FrmMain::JmsDialogClicked() { editor_.Exports().ShowJmsDialog(); }

void FrmMain::ObjectJmsClicked() {
  editor_.Exports().SelectedObjectJms(editor_.ChosenObject(), separatorText_->toPlainText().toStdString());
}

void FrmMain::ShowRecentProjects() {
  // The entries are rebuilt from the editor's list each time the menu is about to show, so
  // clearing first keeps old entries from piling up.
  recentMenu_->clear();
  const std::vector<std::string> recent = editor_.RecentProjectList();
  for (const std::string& path : recent) {
    QAction* entry = recentMenu_->addAction(QString::fromStdString(path));
    // The path is copied into the entry's handler because the loop's string and list are gone when
    // the entry is triggered.
    connect(entry, &QAction::triggered, this, [this, path] { Command([&] { editor_.OpenRecent(path); }); });
  }
  // With no recent projects, a disabled "(none)" entry keeps the menu from opening empty.
  if (recent.empty()) recentMenu_->addAction("(none)")->setEnabled(false);
}

void FrmMain::ConnectDocument() {
  auto caption = [this] {
    setWindowTitle(editor_.Caption());
    setWindowModified(editor_.IsModified());
  };
  connect(&editor_, &Editor::captionChanged, this, caption);
  // Run once so the title is right before the first captionChanged.
  caption();
  connect(&editor_, &Editor::objectsChanged, this, &FrmMain::ShowObjectList);
  // A pause that comes from the scene view still shows "Go" on the Stop/Go button.
  connect(&sceneView_, &SceneView::framesPaused, this, [this] {
    stopGoButton_->setText("Go");
    ShowStopGoPicture("\\AppFiles\\go.gif");
  });

  QUndoStack& history = editor_.History();
  auto undoText = [this, &history] {
    // For example, an undo text of "Move" makes the entry read "Undo Move".
    undoAction_->setText(history.canUndo() ? "Undo " + history.undoText() : "Undo");
    redoAction_->setText(history.canRedo() ? "Redo " + history.redoText() : "Redo");
    ShowCommandStates();
  };
  connect(&history, &QUndoStack::indexChanged, this, undoText);
  // Saving changes the clean state but not the index, so both signals refresh the texts and
  // command states.
  connect(&history, &QUndoStack::cleanChanged, this, undoText);
  undoText();
  connect(undoAction_, &QAction::triggered, this, [this] { Command([this] { editor_.Undo(); }); });
  connect(redoAction_, &QAction::triggered, this, [this] { Command([this] { editor_.Redo(); }); });
  connect(recentMenu_, &QMenu::aboutToShow, this, &FrmMain::ShowRecentProjects);
}
