// The File and Edit menus' document commands and the export buttons, handed to the editor.
#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

#include "app/FrmMain.h"
#include "export/ExportCommands.h"
#include "project/Scene.h"

// Open, Save, Save As and Delete only forward to the editor; ConnectHandlers wraps each of these
// handlers in Guarded, so anything the editor throws is caught there.
void FrmMain::MenOpen_Click() { editor_.Open(); }

// MenuSavea carries the "S&ave" caption and saves in place, while MenuSave carries "&Save As" and
// calls SaveAs.
void FrmMain::MenuSavea_Click() { editor_.Save(); }

void FrmMain::MenuSave_Click() { editor_.SaveAs(); }

void FrmMain::MenuDelete_Click() { editor_.DeleteChosen(); }

// The exports join numbers with the text of Text2, read afresh for every export.
void FrmMain::Command9_Click() {
  // Landscape is dereferenced here, so the current scene must hold one whenever this button can be
  // pressed.
  editor_.Exports().TerrainJms(*CurrentScene().Landscape, Text2->toPlainText().toStdString());
}

void FrmMain::Command12_Click() { editor_.Exports().TerrainTriangles(*CurrentScene().Landscape); }

// Command10 is the upright "J M S" button; it only opens the exports' dialog, and the choices are
// made there.
void FrmMain::Command10_Click() { editor_.Exports().ShowJmsDialog(); }

void FrmMain::Command13_Click() {
  // ChosenObject may return null when nothing is chosen; it is passed on as it is.
  editor_.Exports().SelectedObjectJms(editor_.ChosenObject(), Text2->toPlainText().toStdString());
}

void FrmMain::ShowRecentProjects() {
  // This runs each time the menu is about to show, so the old entries are cleared first; without
  // that every opening would append the list again.
  MenuRecent->clear();
  const std::vector<std::string> recent = editor_.RecentProjectList();
  for (const std::string& path : recent) {
    QAction* entry = MenuRecent->addAction(QString::fromStdString(path));
    // The path is captured by value, so each action keeps its own path after the loop's reference
    // is gone.
    connect(entry, &QAction::triggered, this, [this, path] { Guarded([&] { editor_.OpenRecent(path); }); });
  }
  // An empty history shows one disabled "(none)" entry instead of an empty submenu.
  if (recent.empty()) MenuRecent->addAction("(none)")->setEnabled(false);
}

void FrmMain::ConnectDocument() {
  // The title and the modified mark come from the editor together, so both are refreshed on every
  // captionChanged.
  auto caption = [this] {
    setWindowTitle(editor_.Caption());
    setWindowModified(editor_.IsModified());
  };
  connect(&editor_, &Editor::captionChanged, this, caption);
  // Called once now so the title is right before the editor emits anything.
  caption();
  connect(&editor_, &Editor::objectsChanged, this, &FrmMain::ShowObjectList);
  // When frames pause, Command8 goes back from its "STOP" state to "Go" with the matching picture.
  connect(&editor_, &Editor::framesPaused, this, [this] {
    Command8->setText("Go");
    ShowCommandPicture("\\AppFiles\\go.gif");
  });

  QUndoStack& history = editor_.History();
  auto undoText = [this, &history] {
    // With undoText "Move", the item reads "Undo Move"; with nothing to undo it reads plain "Undo"
    // and is disabled below.
    MenuUndo->setText(history.canUndo() ? "Undo " + history.undoText() : "Undo");
    MenuRedo->setText(history.canRedo() ? "Redo " + history.redoText() : "Redo");
    MenuUndo->setEnabled(history.canUndo());
    MenuRedo->setEnabled(history.canRedo());
  };
  // Both the index and the clean state refresh the items, and the direct call below sets them for
  // the starting stack.
  connect(&history, &QUndoStack::indexChanged, this, undoText);
  connect(&history, &QUndoStack::cleanChanged, this, undoText);
  undoText();
  connect(MenuUndo, &QAction::triggered, this, [this] { Guarded([this] { editor_.Undo(); }); });
  connect(MenuRedo, &QAction::triggered, this, [this] { Guarded([this] { editor_.Redo(); }); });
  connect(MenuRecent, &QMenu::aboutToShow, this, &FrmMain::ShowRecentProjects);
}
