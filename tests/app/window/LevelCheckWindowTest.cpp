// File > Check Level: the problems listed, and a double click flies the camera to one and marks
// its faces; the export options dialog gives the options chosen.
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTreeWidget>
#include <cmath>

#include "app/window/FrmCheckLevel.h"
#include "app/window/LevelOptionsDialog.h"
#include "app/window/MainWindowFixture.h"
#include "objects/EObject.h"

namespace {
TEST_F(EditorTest, CheckLevelListsProblemsAndADoubleClickShowsOne) {
  Start();
  dialogs.AnswerOpenFile(folder.Write("flat.vtr", "A,Flat\r\nT,0,0,0,10,0,0,20,0,0,0,0,0,0,0,0,0\r\n"));
  camera().CamPos = {3000, 500, 4000};
  Find<QPushButton>("addObjectButton")->click();
  window->Document().WaitForWork();
  ASSERT_EQ(scene().ObjectCount(), 1);

  Find<QAction>("checkLevelAction")->trigger();
  auto* checkWindow = Find<FrmCheckLevel>("checkLevelWindow");
  EXPECT_TRUE(checkWindow->isVisible());
  QTreeWidget& list = checkWindow->List();
  ASSERT_GE(list.topLevelItemCount(), 1);
  QTreeWidgetItem* first = list.topLevelItem(0);
  EXPECT_EQ(first->text(0), "degenerate");
  EXPECT_EQ(first->text(1), "error");
  EXPECT_EQ(first->text(2), "object 1 (Flat) triangle 1");
  EXPECT_FALSE(first->text(3).isEmpty());

  camera().CamPos = {0, 0, 0};
  emit list.itemDoubleClicked(first, 0);
  const EObject& flat = scene().Object(1);
  // The view's line of sight (from the pivot raised by the view height) passes the triangle's
  // middle, from above.
  const double middle[3] = {(flat.GetX(1, 1) + flat.GetX(1, 2) + flat.GetX(1, 3)) / 3.0, flat.GetY(1, 1),
                            (flat.GetZ(1, 1) + flat.GetZ(1, 2) + flat.GetZ(1, 3)) / 3.0};
  const CameraState& c = camera();
  const double to[3] = {middle[0] - c.CamPos.x, middle[1] - c.CamPos.y - c.ViewHeight,
                        middle[2] - c.CamPos.z};
  const double along = to[0] * c.CamDir.x + to[1] * c.CamDir.y + to[2] * c.CamDir.z;
  EXPECT_NEAR(along * along, to[0] * to[0] + to[1] * to[1] + to[2] * to[2], 1.0);
  EXPECT_GT(along, 0);
  EXPECT_LT(c.CamDir.y, 0);
  EXPECT_EQ(flat.Triangle(1).World[0].color, EObject::MarkedTriangleColor);
  checkWindow->close();
}

TEST(LevelOptionsDialogTest, GivesTheOptionsChosen) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) QORV_SKIP() << "needs a display";
  LevelOptionsDialog dialog;
  const LevelOptions none = dialog.Options();
  EXPECT_FALSE(none.sealed || none.objects || none.trueNormals);
  dialog.findChild<QCheckBox*>("sealedCheck")->setChecked(true);
  dialog.findChild<QDoubleSpinBox*>("roofHeight")->setValue(750);
  dialog.findChild<QCheckBox*>("normalsCheck")->setChecked(true);
  const LevelOptions chosen = dialog.Options();
  EXPECT_TRUE(chosen.sealed && chosen.trueNormals);
  EXPECT_FALSE(chosen.objects);
  EXPECT_EQ(chosen.roofHeight, 750);
  // Joining needs the objects: its box is open only with theirs.
  auto* join = dialog.findChild<QCheckBox*>("joinCheck");
  EXPECT_FALSE(join->isEnabled());
  dialog.findChild<QCheckBox*>("objectsCheck")->setChecked(true);
  ASSERT_TRUE(join->isEnabled());
  join->setChecked(true);
  EXPECT_TRUE(dialog.Options().joinObjects);
  dialog.findChild<QCheckBox*>("objectsCheck")->setChecked(false);
  EXPECT_FALSE(dialog.Options().joinObjects);
}
}  // namespace
