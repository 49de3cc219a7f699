// The Edit menu's placing commands (snap, grid size, drop, duplicate, copy, cut, paste) and the
// object list's extended selection, handed to the editor. Snap and grid size are kept per user.
#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QSignalBlocker>

#include "app/window/FrmMain.h"
#include "project/ObjectPlacement.h"

namespace {
// Each call makes a fresh QSettings on the same per-user INI store, so the lambdas below can write
// without keeping one alive.
QSettings UserSettings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, "Qorvane", "qorvproto");
}
}  // namespace

void FrmMain::BuildPlacingMenu() {
  QSettings settings = UserSettings();
  editMenu_->addSeparator();
  snapAction_ = editMenu_->addAction("Snap to &Grid");
  snapAction_->setObjectName("snapAction");
  snapAction_->setCheckable(true);
  snapAction_->setShortcut(QKeySequence(Qt::Key_G));
  // The kept value is read and passed to the editor before toggled is connected, so starting up
  // writes nothing back. Snap is off when nothing is kept.
  snapAction_->setChecked(settings.value("placing/snap", false).toBool());
  editor_.SetSnap(snapAction_->isChecked());
  connect(snapAction_, &QAction::toggled, this, [this](bool on) {
    editor_.SetSnap(on);
    UserSettings().setValue("placing/snap", on);
  });

  QMenu* sizes = editMenu_->addMenu("Grid Size");
  sizes->setObjectName("gridSizeMenu");
  auto* group = new QActionGroup(sizes);
  // Defaults to the editor's own size. A kept size that is not in GridSizes checks no action and
  // leaves the editor as it was.
  const int kept = settings.value("placing/gridSize", editor_.GridSize()).toInt();
  for (int size : GridSizes) {
    QAction* action = sizes->addAction(QString::number(size) + (size == 300 ? " (a terrain cell)" : ""));
    action->setCheckable(true);
    action->setActionGroup(group);
    action->setChecked(size == kept);
    if (size == kept) editor_.SetGridSize(size);
    // triggered fires only on the user's choice, not on the setChecked calls above.
    connect(action, &QAction::triggered, this, [this, size] {
      editor_.SetGridSize(size);
      UserSettings().setValue("placing/gridSize", size);
    });
  }

  // Each command runs through Command, as the Level menu's actions do, rather than calling the
  // handler directly.
  auto add = [this](const QString& text, const char* name, QKeySequence key, void (FrmMain::*handler)()) {
    QAction* action = editMenu_->addAction(text);
    action->setObjectName(name);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this,
            [this, handler] { Command([this, handler] { (this->*handler)(); }); });
  };
  add("&Drop to Ground", "dropAction", QKeySequence(Qt::Key_End), &FrmMain::DropClicked);
  add("D&uplicate", "duplicateAction", QKeySequence(Qt::CTRL | Qt::Key_D), &FrmMain::DuplicateClicked);
  add("&Copy", "copyAction", QKeySequence::Copy, &FrmMain::CopyClicked);
  add("Cu&t", "cutAction", QKeySequence::Cut, &FrmMain::CutClicked);
  add("&Paste", "pasteAction", QKeySequence::Paste, &FrmMain::PasteClicked);

  objectList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // ObjectListClicked passes the selection to the editor. The editor's choiceChanged comes back
  // through ShowChoice, which blocks the list's signals so the round trip stops there.
  connect(objectList_, &QListWidget::itemSelectionChanged, this, &FrmMain::ObjectListClicked);
  connect(&editor_, &Editor::choiceChanged, this, &FrmMain::ShowChoice);
}

void FrmMain::DropClicked() { editor_.DropChosenToGround(); }
void FrmMain::DuplicateClicked() { editor_.DuplicateChosen(); }
void FrmMain::CopyClicked() { editor_.CopyChosen(); }
void FrmMain::CutClicked() { editor_.CutChosen(); }

void FrmMain::PasteClicked() {
  // Under the mouse when it is over the view; under the camera otherwise.
  const QPoint at = gameView_->mapFromGlobal(QCursor::pos());
  // A cursor outside the view's rectangle pastes with no point. Otherwise the point is given in
  // view pixels, together with the view's width and height.
  if (!gameView_->rect().contains(at)) return editor_.Paste();
  editor_.Paste(std::array<double, 2>{double(at.x()), double(at.y())}, gameView_->width(),
                gameView_->height());
}

void FrmMain::ShowChoice() {
  const QSignalBlocker block(objectList_);
  objectList_->clearSelection();
  // NoUpdate moves the current row without selecting it; the chosen rows are then selected one by
  // one and the triangle list is refilled.
  objectList_->setCurrentRow(editor_.ChosenRow(), QItemSelectionModel::NoUpdate);
  for (int row : editor_.ChosenRows()) objectList_->item(row)->setSelected(true);
  ShowTriangles();
}
