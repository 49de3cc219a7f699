// The object panel: adding models at the camera, choosing, moving, deselecting and deleting
// them, and marking single triangles. The editor does the work; the panel shows it.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSlider>

#include "app/window/FrmMain.h"
#include "objects/EObject.h"
#include "platform/NumStr.h"
#include "project/Scene.h"

void FrmMain::AddObjectClicked() { editor_.AddObject(); }

void FrmMain::MoveSelected(int sx, int sy, int sz) {
  editor_.MoveChosen(sx, sy, sz, moveStepSlider_->value());
}

void FrmMain::DeselectClicked() { editor_.DeselectChosen(); }

void FrmMain::ShowObjectList() {
  {
    const QSignalBlocker blockList(objectList_);
    objectList_->clear();
    QStringList names;
    for (const std::string& name : editor_.ObjectNames()) names << QString::fromStdString(name);
    objectList_->addItems(names);
  }
  ShowChoice();
  // The read-out shows its design text until its first use; after that a stale one goes.
  if (textureCoordsUsed_) textureCoordsLabel_->setText("");
}

void FrmMain::ObjectListClicked() {
  if (!editor_.Started()) return;
  std::vector<int> rows;
  for (const QListWidgetItem* item : objectList_->selectedItems()) rows.push_back(objectList_->row(item));
  editor_.ChooseRows(rows, objectList_->currentRow());
  ShowTriangles();
}

void FrmMain::ShowTriangles() {
  // Filling the list chooses nothing, as the user has not chosen a triangle yet.
  const QSignalBlocker block(triangleList_);
  triangleList_->clear();
  EObject* object = editor_.ChosenObject();
  if (!object) return;
  for (int k = 1; k <= object->NumTris(); ++k) {
    triangleList_->addItem(QString::fromStdString("Triangle" + NumStr(static_cast<float>(k))));
  }
  triangleList_->setCurrentIndex(-1);
}

void FrmMain::ObjectListDoubleClicked() {
  if (EObject* object = editor_.ChosenObject()) CurrentScene().Camera.CamPos = object->Position();
}

void FrmMain::TriangleChosen() {
  textureCoordsUsed_ = true;
  textureCoordsLabel_->setText("");
  EObject* object = editor_.ChosenObject();
  if (!object) return;
  // Typed text that is not an item chooses no triangle.
  const int index = triangleList_->currentIndex();
  const bool item = index >= 0 && triangleList_->currentText() == triangleList_->itemText(index);
  const int t = item ? index + 1 : 0;
  object->ColorTris(t);
  std::string text;
  for (int v = 1; v <= 3; ++v) {
    text += NumStr(object->GetU(t, static_cast<float>(v))) + "," +
            NumStr(object->GetV(t, static_cast<float>(v))) + ",";
  }
  textureCoordsLabel_->setText(QString::fromStdString(text));
}
