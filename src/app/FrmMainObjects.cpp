// The object panel: adding models at the camera, choosing, moving and deselecting them, and
// marking single triangles.
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSlider>

#include "app/FrmMain.h"
#include "objects/EObject.h"
#include "platform/FileError.h"
#include "platform/NumStr.h"
#include "platform/ProgramFolder.h"
#include "project/Scene.h"

namespace {
constexpr const char* NoSelection = "No object selected";
}

EObject* FrmMain::ChosenObject() const {
  const int row = ObjectList->currentRow();
  if (!scene_ || row < 0 || row >= scene_->ObjectCount()) return nullptr;
  return &scene_->Object(row + 1);
}

void FrmMain::CmdOpen_Click() {
  const std::string path = Ask().OpenFile(OpenEr);
  if (path.empty()) return;
  // Stored relative to the program folder; a file elsewhere gets "..\" parts and still names it.
  const std::string stored = StoredPathFor(path);
  const std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
  SetLoadingText("Opening \"" + name + "\"");
  ProcessEvents();

  Scene& scene = CurrentScene();
  CameraState& camera = scene.Camera;
  auto object = std::make_unique<EObject>(scene.Textures(), *this);
  try {
    object->Init(stored, camera.CamPos.x, camera.CamPos.y + camera.ViewHeight, camera.CamPos.z,
                 camera.CamDir.x, camera.CamDir.y, camera.CamDir.z);
  } catch (const FileError& e) {
    SetLoadingText("Could not open \"" + name + "\"");
    Ask().MessageBox(std::string(e.what()) +
                         "\n\nThe model was not added. Choose a model file (.vtr) whose " +
                         "textures lie beside it.",
                     "Vantor - Open");
    return;
  }
  scene.Objects.push_back(std::move(object));
}

void FrmMain::MoveSelected(int sx, int sy, int sz) {
  EObject* object = ChosenObject();
  if (!object) {
    SetLoadingText(NoSelection);
    return;
  }
  const double v = Slider3->value();
  object->MoveNColor(sx * v, sy * v, sz * v);
}

void FrmMain::Command2_Click() {
  EObject* object = ChosenObject();
  if (!object) {
    SetLoadingText(NoSelection);
    return;
  }
  object->Selected = false;
  object->MoveNColor(0, 0, 0);
}

void FrmMain::ObjectList_Click() {
  if (!scene_) return;
  const int items = std::min(ObjectList->count(), scene_->ObjectCount());
  for (int k = 1; k <= items; ++k) {
    scene_->Object(k).Selected = false;
    scene_->Object(k).MoveNColor(0, 0, 0);
  }
  EObject* object = ChosenObject();
  if (!object) return;
  object->Selected = true;
  object->MoveNColor(0, 0, 0);

  // Filling the list chooses nothing, as the user has not chosen a triangle yet.
  const QSignalBlocker block(TrianglesList);
  TrianglesList->clear();
  for (int k = 1; k <= object->NumTris; ++k) {
    TrianglesList->addItem(QString::fromStdString("Triangle" + NumStr(static_cast<float>(k))));
  }
  TrianglesList->setCurrentIndex(-1);
}

void FrmMain::ObjectList_DblClick() {
  if (EObject* object = ChosenObject())
    CurrentScene().Camera.CamPos = {object->xcoor, object->ycoor, object->zcoor};
}

void FrmMain::TrianglesList_Click() {
  Label5->setText("");
  EObject* object = ChosenObject();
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
