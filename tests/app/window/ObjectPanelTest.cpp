#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

#include "MainWindowFixture.h"
#include "import/ImportFormats.h"
#include "objects/EObject.h"
#include "platform/NumStr.h"
#include "platform/ProgramFolder.h"

namespace {
void ClickItem(QListWidget* list, int row) {
  QRect box = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}

uint32_t Colour(const EObject& object) { return object.Triangle(1).World[0].color; }
}  // namespace

TEST_F(EditorTest, AddObjectPlacesTheModelAtTheCameraWithAStoredPath) {
  Start();
  camera().CamPos = {100, 50, 200};
  camera().ViewHeight = 80;
  camera().CamDir = VecNormalize({0, -0.5f, 1});
  dialogs.AnswerOpenFile(ProgramFolder() + "/models/crate.vtr");
  Find<QPushButton>("addObjectButton")->click();
  window->Document().WaitForWork();

  ASSERT_EQ(scene().ObjectCount(), 1);
  const EObject& crate = scene().Object(1);
  EXPECT_EQ(crate.ModelPath(), "\\models\\crate.vtr");
  EXPECT_EQ(crate.Position().x, 100);
  EXPECT_EQ(crate.Position().y, 130);
  EXPECT_EQ(crate.Position().z, 200);
  EXPECT_EQ(camera().CamDir.y, 0);  // the camera now looks level
  EXPECT_EQ(Find<QListWidget>("objectList")->count(), 1);
  EXPECT_EQ(Find<QLabel>("loadingLabel")->text(), "File Open Complete");
  EXPECT_FALSE(crate.IsSelected());
  const auto& request = dialogs.Requests().back();
  EXPECT_EQ(request.options.title, "Vantor - Open");
  EXPECT_EQ(request.options.filter, kAddObjectFilter);

  // The menu entry does the same; a model outside the program folder keeps a path that names it.
  const std::string outside =
      folder.Write("elsewhere/crate.vtr", ReadWholeFile(ProgramFolder() + "/models/crate.vtr"));
  dialogs.AnswerOpenFile(outside);
  Find<QAction>("addObjectAction")->trigger();
  window->Document().WaitForWork();
  // The model names its texture by a stored path, so it is found in the program folder.
  ASSERT_EQ(scene().ObjectCount(), 2) << (dialogs.Messages().empty() ? "" : dialogs.Messages().back());
  EXPECT_EQ(scene().Object(2).ModelPath().rfind("\\..\\", 0), 0u);
  auto canonical = [](const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).canonicalFilePath();
  };
  EXPECT_EQ(canonical(ResolveStoredPath(scene().Object(2).ModelPath())), canonical(outside));

  // Cancelling changes nothing.
  dialogs.AnswerOpenFile("");
  Find<QPushButton>("addObjectButton")->click();
  window->Document().WaitForWork();
  EXPECT_EQ(scene().ObjectCount(), 2);
}

TEST_F(EditorTest, AModelThatCannotBeReadIsReportedAndNotAdded) {
  Start();
  const std::string broken = folder.Write("broken.vtr", "\"A\",\"Broken\"\r\n\"T\",1,2\r\n");
  dialogs.AnswerOpenFile(broken);
  Find<QPushButton>("addObjectButton")->click();
  window->Document().WaitForWork();
  EXPECT_EQ(scene().ObjectCount(), 0);
  EXPECT_EQ(Find<QListWidget>("objectList")->count(), 0);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_NE(dialogs.Messages()[0].find("broken.vtr"), std::string::npos);
}

TEST_F(EditorTest, ChoosingAnObjectSelectsItAloneAndListsItsTriangles) {
  const std::string valley = WriteProject("valley.qorv", "Valley");
  FrmMain& w = Start(valley);
  EObject& crate = scene().Object(1);
  EObject& tower = scene().Object(2);
  QListWidget* list = Find<QListWidget>("objectList");
  QLabel* coordinates = Find<QLabel>("textureCoordsLabel");
  // The read-out keeps its design text until its first use.
  EXPECT_EQ(coordinates->text(), "Label5");

  ClickItem(list, 0);
  EXPECT_TRUE(crate.IsSelected());
  EXPECT_EQ(Colour(crate), EObject::SelectedColor);
  ASSERT_EQ(Find<QComboBox>("triangleList")->count(), crate.NumTris());
  EXPECT_EQ(Find<QComboBox>("triangleList")->itemText(0), "Triangle 1");
  EXPECT_EQ(Find<QComboBox>("triangleList")->currentIndex(), -1);

  // Third item: triangle 3 turns blue and its texture coordinates are shown.
  Find<QComboBox>("triangleList")->setCurrentIndex(2);
  EXPECT_EQ(crate.Triangle(3).World[0].color, EObject::MarkedTriangleColor);
  std::string expected;
  for (int v = 1; v <= 3; ++v) {
    expected += NumStr(crate.GetU(3, v)) + "," + NumStr(crate.GetV(3, v)) + ",";
  }
  EXPECT_EQ(coordinates->text().toStdString(), expected);

  // A click on its row again tints it afresh: the marked triangle goes back to red.
  ClickItem(list, 0);
  EXPECT_EQ(crate.Triangle(3).World[0].color, EObject::SelectedColor);

  ClickItem(list, 1);
  EXPECT_FALSE(crate.IsSelected());
  EXPECT_EQ(Colour(crate), EObject::UnselectedColor);
  EXPECT_EQ(crate.Triangle(3).World[0].color, EObject::UnselectedColor);
  EXPECT_EQ(Colour(tower), EObject::SelectedColor);

  // Deselect turns it white; moving keeps it white; a new click makes it red again.
  Find<QPushButton>("deselectButton")->click();
  EXPECT_EQ(Colour(tower), EObject::UnselectedColor);
  Find<QPushButton>("moveXButton")->click();
  EXPECT_EQ(Colour(tower), EObject::UnselectedColor);
  ClickItem(list, 1);
  EXPECT_EQ(Colour(tower), EObject::SelectedColor);

  // Double-click: the camera goes to the object.
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                     list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(camera().CamPos, tower.Position());

  // Once used, a read-out of objects no longer listed goes with them.
  dialogs.AnswerChoice("Discard");  // the move above
  w.OpenProject(valley);
  w.Document().WaitForWork();
  EXPECT_TRUE(dialogs.AllAnswered());
  EXPECT_EQ(coordinates->text(), "");
}

TEST_F(EditorTest, MoveButtonsUseTheSlider) {
  Start(WriteProject("valley.qorv", "Valley"));
  ClickItem(Find<QListWidget>("objectList"), 0);
  EObject& crate = scene().Object(1);
  const float y = crate.Position().y, x = crate.Position().x;
  Find<QSlider>("moveStepSlider")->setValue(100);
  Find<QPushButton>("moveMinusYButton")->click();  // "-y"
  EXPECT_EQ(crate.Position().y, y - 100);
  Find<QSlider>("moveStepSlider")->setValue(7);
  Find<QPushButton>("moveXButton")->click();  // "x"
  EXPECT_EQ(crate.Position().x, x + 7);
}

TEST_F(EditorTest, WithNoObjectChosenTheMoveButtonsAndDeselectSaySo) {
  Start(WriteProject("valley.qorv", "Valley"));
  const float y = scene().Object(1).Position().y;
  for (QPushButton* button : {Find<QPushButton>("moveXButton"), Find<QPushButton>("moveMinusXButton"),
                              Find<QPushButton>("moveYButton"), Find<QPushButton>("moveMinusYButton"),
                              Find<QPushButton>("moveZButton"), Find<QPushButton>("moveMinusZButton"),
                              Find<QPushButton>("deselectButton")}) {
    Find<QLabel>("loadingLabel")->clear();
    button->click();
    EXPECT_EQ(Find<QLabel>("loadingLabel")->text(), "No object selected") << button->text().toStdString();
  }
  EXPECT_EQ(scene().Object(1).Position().y, y);
  EXPECT_TRUE(dialogs.Messages().empty());

  // The triangle list empties the texture coordinate read-out and changes nothing else.
  Find<QComboBox>("triangleList")->lineEdit()->setText("7");
  EXPECT_EQ(Find<QLabel>("textureCoordsLabel")->text(), "");
}

TEST_F(EditorTest, RightDragTurnsTheChosenObject) {
  FrmMain& w = Start(WriteProject("valley.qorv", "Valley"));
  EObject& crate = scene().Object(1);
  const float xdir = crate.Direction().x;
  Mouse(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, {100, 100});  // nothing chosen: skipped
  EXPECT_EQ(crate.Direction().x, xdir);
  ClickItem(Find<QListWidget>("objectList"), 0);
  Mouse(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, {160, 100});
  EXPECT_NE(crate.Direction().x, xdir);
  EXPECT_EQ(w.LastXz, 160);
}
