/*
 * Tests the object panel of the main window. It covers adding a model at the camera, choosing
 * objects in the list and marking their triangles, the move and deselect buttons, and turning the
 * chosen object with a right-drag. Objects are reached through Scene::Object with a one-based
 * index, while list rows start at 0. Colours are read from vertex data to see the selection state.
 */
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

#include "EditorFixture.h"
#include "import/ImportFormats.h"
#include "objects/EObject.h"
#include "platform/NumStr.h"
#include "platform/ProgramFolder.h"

namespace {
// Clicks the centre of the row's rectangle on the viewport, so the list gets the same mouse events
// a user would produce, rather than a setCurrentRow call.
void ClickItem(QListWidget* list, int row) {
  QRect box = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}

// Reads vertex 0 of triangle 1, which is one-based like Triangle(3) below.
uint32_t Colour(const EObject& object) { return object.Triangle(1).World[0].color; }
}  // namespace

TEST_F(EditorTest, AddObjectPlacesTheModelAtTheCameraWithAStoredPath) {
  FrmMain& w = Start();
  camera().CamPos = {100, 50, 200};
  camera().ViewHeight = 80;
  // The camera looks down here, so the test can see that placing the object levels it.
  camera().CamDir = VecNormalize({0, -0.5f, 1});
  dialogs.AnswerOpenFile(ProgramFolder() + "/models/crate.vtr");
  w.CmdOpen->click();

  ASSERT_EQ(scene().ObjectCount(), 1);
  const EObject& crate = scene().Object(1);
  EXPECT_EQ(crate.ObjFile, "\\models\\crate.vtr");
  EXPECT_EQ(crate.xcoor, 100);
  // The object is placed at the camera's x and z, and at CamPos.y plus ViewHeight: 50 + 80 = 130.
  EXPECT_EQ(crate.ycoor, 130);
  EXPECT_EQ(crate.zcoor, 200);
  EXPECT_EQ(camera().CamDir.y, 0);  // the camera now looks level
  EXPECT_EQ(w.ObjectList->count(), 1);
  EXPECT_EQ(w.lLoading->text(), "File Open Complete");
  EXPECT_FALSE(crate.Selected);
  const auto& request = dialogs.Requests().back();
  EXPECT_EQ(request.options.title, "Vantor - Open");
  EXPECT_EQ(request.options.filter, kAddObjectFilter);

  // The menu entry does the same; a model outside the program folder keeps a path that names it.
  const std::string outside =
      folder.Write("elsewhere/crate.vtr", ReadWholeFile(ProgramFolder() + "/models/crate.vtr"));
  dialogs.AnswerOpenFile(outside);
  w.MenuOpen->trigger();
  // The model names its texture by a stored path, so it is found in the program folder.
  ASSERT_EQ(scene().ObjectCount(), 2) << (dialogs.Messages().empty() ? "" : dialogs.Messages().back());
  // A model outside the program folder is stored as a path that climbs out of it with "..".
  EXPECT_EQ(scene().Object(2).ObjFile.rfind("\\..\\", 0), 0u);
  auto canonical = [](const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).canonicalFilePath();
  };
  // canonicalFilePath removes the ".." steps and the different separators, so the two spellings of
  // the same file compare equal.
  EXPECT_EQ(canonical(ResolveStoredPath(scene().Object(2).ObjFile)), canonical(outside));

  // Cancelling changes nothing.
  dialogs.AnswerOpenFile("");
  w.CmdOpen->click();
  EXPECT_EQ(scene().ObjectCount(), 2);
}

TEST_F(EditorTest, AModelThatCannotBeReadIsReportedAndNotAdded) {
  FrmMain& w = Start();
  // The "T" row is too short to be read, so the load fails.
  const std::string broken = folder.Write("broken.vtr", "\"A\",\"Broken\"\r\n\"T\",1,2\r\n");
  dialogs.AnswerOpenFile(broken);
  w.CmdOpen->click();
  EXPECT_EQ(scene().ObjectCount(), 0);
  EXPECT_EQ(w.ObjectList->count(), 0);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_NE(dialogs.Messages()[0].find("broken.vtr"), std::string::npos);
}

TEST_F(EditorTest, ChoosingAnObjectSelectsItAloneAndListsItsTriangles) {
  FrmMain& w = Start(WriteProject("valley.qorv", "Valley"));
  EObject& crate = scene().Object(1);
  EObject& tower = scene().Object(2);

  ClickItem(w.ObjectList, 0);
  EXPECT_TRUE(crate.Selected);
  EXPECT_EQ(Colour(crate), EObject::SelectedColor);
  ASSERT_EQ(w.TrianglesList->count(), crate.NumTris);
  EXPECT_EQ(w.TrianglesList->itemText(0), "Triangle 1");
  // The triangle list is filled with one-based labels, but no entry is chosen yet.
  EXPECT_EQ(w.TrianglesList->currentIndex(), -1);

  // Third item: triangle 3 turns blue and its texture coordinates are shown.
  w.TrianglesList->setCurrentIndex(2);
  // Index 2 is the third entry, and it marks triangle 3.
  EXPECT_EQ(crate.Triangle(3).World[0].color, EObject::MarkedTriangleColor);
  std::string expected;
  for (int v = 1; v <= 3; ++v) {
    // Label5 lists u and v for each of the three vertices, each number followed by a comma, in
    // NumStr's format.
    expected += NumStr(crate.GetU(3, v)) + "," + NumStr(crate.GetV(3, v)) + ",";
  }
  EXPECT_EQ(w.Label5->text().toStdString(), expected);

  ClickItem(w.ObjectList, 1);
  EXPECT_FALSE(crate.Selected);
  EXPECT_EQ(Colour(crate), EObject::UnselectedColor);
  // Choosing another object also clears the marked triangle of the old one.
  EXPECT_EQ(crate.Triangle(3).World[0].color, EObject::UnselectedColor);
  EXPECT_EQ(Colour(tower), EObject::SelectedColor);

  // Deselect turns it white; moving keeps it white; a new click makes it red again.
  w.Command2->click();
  EXPECT_EQ(Colour(tower), EObject::UnselectedColor);
  w.Command1->click();
  // Moving keeps the colour that Deselect set, even though the object still moves.
  EXPECT_EQ(Colour(tower), EObject::UnselectedColor);
  ClickItem(w.ObjectList, 1);
  EXPECT_EQ(Colour(tower), EObject::SelectedColor);

  // Double-click: the camera goes to the object.
  QTest::mouseDClick(w.ObjectList->viewport(), Qt::LeftButton, Qt::NoModifier,
                     w.ObjectList->visualItemRect(w.ObjectList->item(1)).center());
  // Double-clicking a row moves the camera onto the object's coordinates.
  EXPECT_EQ(camera().CamPos, (D3DVECTOR{tower.xcoor, tower.ycoor, tower.zcoor}));
}

TEST_F(EditorTest, MoveButtonsUseTheSlider) {
  FrmMain& w = Start(WriteProject("valley.qorv", "Valley"));
  ClickItem(w.ObjectList, 0);
  EObject& crate = scene().Object(1);
  const float y = crate.ycoor, x = crate.xcoor;
  w.Slider3->setValue(100);
  w.Command5->click();  // "-y"
  // Slider3 sets the step of each move: 100 down for "-y", then 7 along x.
  EXPECT_EQ(crate.ycoor, y - 100);
  w.Slider3->setValue(7);
  w.Command1->click();  // "x"
  EXPECT_EQ(crate.xcoor, x + 7);
}

TEST_F(EditorTest, WithNoObjectChosenTheMoveButtonsAndDeselectSaySo) {
  FrmMain& w = Start(WriteProject("valley.qorv", "Valley"));
  const float y = scene().Object(1).ycoor;
  for (QPushButton* button :
       {w.Command1, w.Command3, w.Command4, w.Command5, w.Command6, w.Command7, w.Command2}) {
    w.lLoading->clear();
    button->click();
    // Every move button and Deselect reports on the banner, with no dialog, and no coordinate
    // changes.
    EXPECT_EQ(w.lLoading->text(), "No object selected") << button->text().toStdString();
  }
  EXPECT_EQ(scene().Object(1).ycoor, y);
  EXPECT_TRUE(dialogs.Messages().empty());

  // The triangle list empties Label5 and changes nothing else.
  w.TrianglesList->lineEdit()->setText("7");
  // Typing into the triangle box with no chosen object only clears Label5.
  EXPECT_EQ(w.Label5->text(), "");
}

TEST_F(EditorTest, RightDragTurnsTheChosenObject) {
  FrmMain& w = Start(WriteProject("valley.qorv", "Valley"));
  EObject& crate = scene().Object(1);
  const float xdir = crate.xdir;
  Mouse(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, {100, 100});  // nothing chosen: skipped
  EXPECT_EQ(crate.xdir, xdir);
  ClickItem(w.ObjectList, 0);
  Mouse(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, {160, 100});
  EXPECT_NE(crate.xdir, xdir);
  // After a row is chosen, the right-drag turns the object and LastXz records the new x.
  EXPECT_EQ(w.LastXz, 160);
}
