// The object panel: adding models at the camera, choosing, moving, deselecting and deleting
// them, and marking single triangles. The editor does the work; the panel shows it.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSlider>

#include "app/FrmMain.h"
#include "objects/EObject.h"
#include "platform/NumStr.h"
#include "project/Scene.h"

void FrmMain::CmdOpen_Click() { editor_.AddObject(); }

void FrmMain::MoveSelected(int sx, int sy, int sz) { editor_.MoveChosen(sx, sy, sz, Slider3->value()); }

void FrmMain::Command2_Click() { editor_.DeselectChosen(); }

void FrmMain::ShowObjectList() {
  const QSignalBlocker blockList(ObjectList);
  const QSignalBlocker blockTriangles(TrianglesList);
  ObjectList->clear();
  for (const std::string& name : editor_.ObjectNames()) ObjectList->addItem(QString::fromStdString(name));
  ObjectList->setCurrentRow(editor_.ChosenRow());
  ShowTriangles();
  Label5->setText("");
}

void FrmMain::ObjectList_Click() {
  if (!editor_.Started()) return;
  editor_.ChooseObject(ObjectList->currentRow());
  ShowTriangles();
}

void FrmMain::ShowTriangles() {
  // Filling the list chooses nothing, as the user has not chosen a triangle yet.
  const QSignalBlocker block(TrianglesList);
  TrianglesList->clear();
  EObject* object = editor_.ChosenObject();
  if (!object) return;
  for (int k = 1; k <= object->NumTris; ++k) {
    TrianglesList->addItem(QString::fromStdString("Triangle" + NumStr(static_cast<float>(k))));
  }
  TrianglesList->setCurrentIndex(-1);
}

void FrmMain::ObjectList_DblClick() {
  if (EObject* object = editor_.ChosenObject())
    CurrentScene().Camera.CamPos = {object->xcoor, object->ycoor, object->zcoor};
}

void FrmMain::TrianglesList_Click() {
  Label5->setText("");
  EObject* object = editor_.ChosenObject();
  if (!object) return;
  // Typed text that is not an item chooses no triangle.
  const int index = TrianglesList->currentIndex();
  const bool item = index >= 0 && TrianglesList->currentText() == TrianglesList->itemText(index);
  const int t = item ? index + 1 : 0;
  object->ColorTris(t);
  std::string text;
  for (int v = 1; v <= 3; ++v) {
    text += NumStr(object->GetU(t, static_cast<float>(v))) + "," +
            NumStr(object->GetV(t, static_cast<float>(v))) + ",";
  }
  Label5->setText(QString::fromStdString(text));
}
