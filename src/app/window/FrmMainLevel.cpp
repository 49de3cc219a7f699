// The level: the Level menu's Check Level and Export Level (also the export panel's button), the
// check's window, and a chosen problem shown in the 3D view (the camera flies there, its faces
// are coloured).
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

#include "app/document/ExportCommands.h"
#include "app/window/FrmCheckLevel.h"
#include "app/window/FrmMain.h"
#include "app/window/LevelOptionsDialog.h"
#include "engine/VectorMath.h"
#include "export/LevelCheck.h"
#include "export/LevelJoin.h"
#include "objects/EObject.h"
#include "platform/FileError.h"
#include "project/Scene.h"
#include "terrain/ELandScape.h"

namespace {
// The camera from above and behind `point`, as it was heading, looking down at it.
void LookAt(CameraState& camera, const D3DVECTOR& point) {
  D3DVECTOR heading{camera.CamDir.x, 0, camera.CamDir.z};
  heading = std::hypot(heading.x, heading.z) > 0 ? VecNormalize(heading) : D3DVECTOR{0, 0, 1};
  camera.CamPos = {point.x - 900 * heading.x, point.y + 600, point.z - 900 * heading.z};
  // The eye is raised by the view height above the pivot; aim from there.
  const D3DVECTOR eye{camera.CamPos.x, camera.CamPos.y + camera.ViewHeight, camera.CamPos.z};
  camera.CamDir = VecNormalize({point.x - eye.x, point.y - eye.y, point.z - eye.z});
}
}  // namespace

void FrmMain::BuildLevelCheck() {
  // Under the labels below the export buttons, as wide as the object list.
  exportLevelButton_ = new QPushButton("Export Level...", terrainJmsButton_->parentWidget());
  exportLevelButton_->setObjectName("exportLevelButton");
  exportLevelButton_->setToolTip(
      "The terrain's JMS file, sealed in sky, with true normals or with the objects");
  const QRect below = pixelColourLabel_->geometry();
  exportLevelButton_->setGeometry(objectList_->x(), below.bottom() + 8, objectList_->width(),
                                  terrainJmsButton_->height() + 4);
  connect(exportLevelButton_, &QPushButton::clicked, this,
          [this] { Command([this] { ExportLevelClicked(); }); });

  checkLevelAction_ = new QAction("&Check Level...", this);
  checkLevelAction_->setObjectName("checkLevelAction");
  auto* exportLevel = new QAction("&Export Level...", this);
  exportLevel->setObjectName("exportLevelAction");
  QAction* first = levelMenu_->actions().value(0);
  levelMenu_->insertAction(first, checkLevelAction_);
  levelMenu_->insertAction(first, exportLevel);
  levelMenu_->insertSeparator(first);
  connect(checkLevelAction_, &QAction::triggered, this, [this] { Command([this] { CheckLevelChosen(); }); });
  connect(exportLevel, &QAction::triggered, this, [this] { Command([this] { ExportLevelClicked(); }); });

  checkLevel_ = std::make_unique<FrmCheckLevel>(
      this, [this](const LevelProblem& problem) { ShowLevelProblem(problem); },
      [this] { Command([this] { CheckLevelChosen(); }); });
}

void FrmMain::ExportLevelClicked() {
  LevelOptionsDialog dialog(this);
  dialog.SetOptions(levelOptions_);
  if (dialog.exec() != QDialog::Accepted) return;
  levelOptions_ = dialog.Options();
  sceneView_.ShowExportMesh(exportMeshAction_->isChecked(), levelOptions_.clean);
  editor_.ExportLevel(levelOptions_, separatorText_->toPlainText().toStdString());
}

// The level as Export Level writes it with the objects, sealed and with the clean ground as last
// chosen there.
void FrmMain::CheckLevelChosen() {
  LevelOptions options = levelOptions_;
  options.objects = true;
  const Scene& scene = CurrentScene();
  QString checked = QString("the terrain and %1 objects").arg(scene.ObjectCount());
  if (options.sealed)
    checked += QString(", sealed %1 units above the highest ground").arg(options.roofHeight);
  if (options.cleanGround)
    checked += QString(", the clean ground within %1 units").arg(options.clean.tolerance);
  // A problem shown later is found in the level as it was checked.
  checkedOptions_ = options;
  try {
    checkLevel_->ShowProblems(CheckLevel(BuildCheckedLevelMesh(*scene.Landscape, scene.Ground, scene.Objects,
                                                               options, scene.Project.ProjectFile),
                                         checkLevel_->Settings()),
                              checked);
  } catch (const FileError& e) {
    checkLevel_->ShowProblems({}, checked);
    Ask().MessageBox(std::string("The level cannot be checked: ") + e.what(), "Check Level");
    return;
  }
  checkLevel_->show();
  checkLevel_->raise();
}

void FrmMain::ClearLevelMarks() {
  Scene& scene = CurrentScene();
  if (terrainMarked_) scene.Landscape->ClearMarks();
  terrainMarked_ = false;
  for (const auto& object : scene.Objects) object->SetSelected(object->IsSelected());
}

void FrmMain::ShowLevelProblem(const LevelProblem& problem) {
  if (!editor_.Started() || editor_.Busy()) return;
  ClearLevelMarks();
  Scene& scene = CurrentScene();
  // The problem's point is in the file's axes: x, y across the ground, z up. Problems of the
  // whole level have no faces and no place.
  if (!problem.triangles.empty()) LookAt(scene.Camera, {problem.at.x, problem.at.z, problem.at.y});
  try {
    const LevelMesh mesh =
        BuildCheckedLevelMesh(*scene.Landscape, scene.Ground, scene.Objects, checkedOptions_, {});
    for (std::size_t t : problem.triangles) {
      if (t >= mesh.triangles.size()) continue;
      const LevelTriangle& triangle = mesh.triangles[t];
      // A triangle of the clean ground or of a cut is no cell of the grid: the camera shows it.
      if (triangle.part == LevelPart::Terrain && triangle.half != 0) {
        scene.Landscape->SelectFace(static_cast<float>(triangle.item), static_cast<float>(triangle.owner));
        terrainMarked_ = true;
      } else if (triangle.part == LevelPart::Object && triangle.owner <= scene.ObjectCount()) {
        scene.Object(triangle.owner).ColorTris(triangle.item);
      }
    }
  } catch (const FileError&) {
    // The camera still flies there; the faces are not known any more.
  }
  Loop().RequestFrame();
}
