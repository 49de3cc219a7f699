// Placing several objects through the editor: choosing in the view, dragging, Drop to Ground,
// Duplicate, Copy, Cut and Paste through the clipboard; every command one step of the history.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <functional>

#include "app/document/EditorFixture.h"
#include "app/tools/PlacingTool.h"
#include "objects/EObject.h"
#include "project/ObjectClipboard.h"
#include "support/ViewPixel.h"
#include "terrain/ELandScape.h"

namespace {
// The view's width and height in pixels; PixelOf, InputAt and Paste all get it, so a pixel worked
// out here is the pixel the tool is pressed at.
constexpr int Size = 400;
// Also the first box's y in the project text, so points at this height lie on bare ground or on a
// box's base.
constexpr float Ground = 120;  // the valley heightmap's level 10

// The pixel at which the frame draws world point P.
std::array<double, 2> PixelOf(const CameraState& camera, const D3DVECTOR& P) {
  // Passes Size to the three-argument PixelOf and copies its two coordinates into the array the
  // helpers take apart.
  const auto [x, y] = PixelOf(camera, P, Size);
  return {x, y};
}
}  // namespace

// Each test opens the field project and then presses, drags or calls editor commands; scene
// objects are numbered one above list rows, so row 0 is Object(1) and row 1 is Object(2).
class PlacingTest : public EditorCoreTest {
 protected:
  // Two boxes 200 wide and 200 tall, one on the ground and one 50 above it, seen from above.
  void OpenField(Editor& e) {
    files.Write("\\box.vtr", BoxModelText(100, 200));
    // Each object record gives the model and then x, y and z; the second box is 600 further along
    // x, 50 higher and 300 further along z than the first.
    const std::string path = files.Write("\\field.qorv",
                                         "\"m\",\"\\valley.hmp\",\"\\blood ground.bmp\"\r\n"
                                         "\"o\",\"\\box.vtr\",3000,120,3000,1,0,0\r\n"
                                         "\"o\",\"\\box.vtr\",3600,170,3300,0,0,1\r\n"
                                         "\"a\",\"Field\"\r\n");
    ASSERT_TRUE(OpenNow(e, path));
    CameraState& camera = e.CurrentScene().Camera;
    // A direction of (0, -1, 1), normalised, looks down at 45 degrees towards +z, so both boxes
    // are in view.
    camera.CamEye = {3300, 2500, 1000};
    camera.CamDir = VecNormalize({0, -1, 1});
  }
  std::array<double, 2> Pixel(const D3DVECTOR& P) { return PixelOf(scene().Camera, P); }
  // Returns what the tool's Press returns, which is true when a drag starts on a chosen object;
  // toggle is sent as Ctrl.
  bool Press(const D3DVECTOR& P, bool toggle = false) {
    const auto [x, y] = Pixel(P);
    return tools->Placing().Press(InputAt(x, y, Size, {.ctrl = toggle}));
  }
  // vertical is sent as Shift, which keeps the drag to up and down.
  void DragTo(const D3DVECTOR& P, bool vertical = false) {
    const auto [x, y] = Pixel(P);
    tools->Placing().Drag(InputAt(x, y, Size, {.shift = vertical}));
  }
  std::vector<std::string> ObjectLines() {
    std::vector<std::string> lines;
    const std::string text = ProjectText();
    // Finds each "o" record in turn and cuts it off before its CRLF, so the lines keep the file's
    // order and drop the line ending.
    for (std::size_t at = text.find("\"o\""); at != std::string::npos; at = text.find("\"o\"", at + 1)) {
      lines.push_back(text.substr(at, text.find("\r\n", at) - at));
    }
    return lines;
  }
  // Puts plain text only, with no object-records type, so Paste must parse the text itself.
  static void CopyText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  }
};

TEST_F(PlacingTest, EveryPlacingCommandIsOneStepDoneUndoneAndRedone) {
  struct Case {
    const char* name;
    std::function<void(Editor&)> act;
  };
  // Each case's name is the undo text it must leave; two cases are Move Objects, one from the menu
  // and one from a drag.
  const Case cases[] = {
      {"Move Objects", [](Editor& e) { e.MoveChosen(1, 0, -1, 37.5); }},
      {"Turn Objects",
       [this](Editor&) {
         // Three Turn calls and then EndTurn must add up to a single history step, not three.
         for (double alpha : {0.1, 0.25, -0.05}) tools->Placing().Turn(alpha);
         tools->Placing().EndTurn();
       }},
      {"Delete Objects", [](Editor& e) { e.DeleteChosen(); }},
      {"Drop to Ground", [](Editor& e) { e.DropChosenToGround(); }},
      {"Duplicate", [](Editor& e) { e.DuplicateChosen(); }},
      {"Cut Objects", [](Editor& e) { e.CutChosen(); }},
      {"Paste",
       [this](Editor& e) {
         e.CopyChosen();
         // Pastes at the pixel of a bare ground point away from both boxes.
         const auto [x, y] = Pixel({2000, Ground, 4000});
         e.Paste(std::array<double, 2>{x, y}, Size, Size);
       }},
      {"Move Objects",  // a drag: press on a chosen box, three moves, release
       [this](Editor& e) {
         // y 320 is the first box's base at 120 plus its height of 200, so the press lands on its
         // top.
         ASSERT_TRUE(Press({3000, 320, 3000}));
         DragTo({3100, Ground, 3400});
         DragTo({3300, Ground, 3800});
         DragTo({3250, Ground, 3900});
         tools->Placing().Release();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh editor and project for each case keep the history count at zero before the action.
    Start();
    OpenField(*editor);
    editor->ChooseRows({0, 1}, 1);
    const std::string before = ProjectText();
    const std::vector<std::string> names = editor->ObjectNames();

    c.act(*editor);
    const std::string after = ProjectText();
    EXPECT_NE(after, before);
    ASSERT_EQ(editor->History().count(), 1);
    EXPECT_EQ(editor->History().undoText().toStdString(), c.name);
    editor->Undo();
    EXPECT_EQ(ProjectText(), before);
    EXPECT_EQ(editor->ObjectNames(), names);
    editor->Redo();
    EXPECT_EQ(ProjectText(), after);
    editor->Undo();
    // Undoing back to the opened state must also clear the modified flag.
    EXPECT_FALSE(editor->IsModified());
    EXPECT_TRUE(dialogs.Messages().empty()) << dialogs.Messages().front();
  }
}

TEST_F(PlacingTest, EachCommandActsOnEveryChosenObject) {
  Start();
  OpenField(*editor);
  editor->ChooseRows({0, 1}, 0);
  // The second box drops from 170 to 120; the first is already on the ground and is unchanged.
  editor->DropChosenToGround();
  EXPECT_EQ(ObjectLines(), (std::vector<std::string>{R"("o","\box.vtr",3000,120,3000,1,0,0)",
                                                     R"("o","\box.vtr",3600,120,3300,0,0,1)"}));
  editor->DuplicateChosen();  // 300 along x; the copies become the choice
  EXPECT_EQ(editor->ChosenRows(), (std::vector<int>{2, 3}));
  EXPECT_EQ(ObjectLines()[3], R"("o","\box.vtr",3900,120,3300,0,0,1)");
  editor->SetSnap(true);
  editor->SetGridSize(50);
  editor->DuplicateChosen();  // one grid step
  // With snap on, the offset is one grid step of 50, so the copy of row 3 at 3900 lands at 3950.
  EXPECT_EQ(ObjectLines()[5], R"("o","\box.vtr",3950,120,3300,0,0,1)");
  editor->DeleteChosen();
  EXPECT_EQ(editor->ObjectNames().size(), 4u);
  EXPECT_TRUE(editor->ChosenRows().empty());
  // Drop, two Duplicates and Delete: four steps.
  EXPECT_EQ(editor->History().count(), 4);
  // With nothing chosen every command does nothing and says so.
  const std::function<void(Editor&)> commands[] = {&Editor::DropChosenToGround, &Editor::DuplicateChosen,
                                                   &Editor::CopyChosen, &Editor::CutChosen,
                                                   &Editor::DeleteChosen};
  for (const auto& command : commands) {
    view.banner.clear();
    command(*editor);
    // Each command sets the banner and adds no step, so the count stays at 4.
    EXPECT_EQ(view.banner, "No object selected");
  }
  EXPECT_EQ(editor->History().count(), 4);
}

TEST_F(PlacingTest, DeselectUntintsEveryChosenObjectAndCutKeepsWhatCouldNotBeCopied) {
  Start();
  OpenField(*editor);
  editor->ChooseRows({0, 1}, 1);
  ASSERT_EQ(scene().Object(1).Color(), EObject::SelectedColor);
  editor->DeselectChosen();
  // Deselecting removes the tint from both objects but keeps both rows chosen.
  for (int k : {1, 2}) EXPECT_EQ(scene().Object(k).Color(), EObject::UnselectedColor) << k;
  EXPECT_EQ(editor->ChosenRows(), (std::vector<int>{0, 1}));

  // A model path a record cannot hold: Copy refuses, and Cut deletes nothing.
  editor->AddObjectFrom(files.Write("\a\"b.vtr", BoxModelText(100, 200)));
  // The new object is loaded on the worker, so the count is checked only once the work is done.
  editor->WaitForWork();
  ASSERT_EQ(editor->ObjectNames().size(), 3u);
  const int steps = editor->History().count();
  editor->ChooseRows({0, 2}, 2);
  // Row 2 cannot be copied, so Cut deletes neither row and adds no step.
  editor->CutChosen();
  EXPECT_NE(dialogs.Messages().back().find("Nothing was copied."), std::string::npos);
  EXPECT_EQ(editor->ObjectNames().size(), 3u);
  EXPECT_EQ(editor->History().count(), steps);
}

TEST_F(PlacingTest, ClicksInTheViewChooseAsTheListDoes) {
  Start();
  OpenField(*editor);
  // y 370 is the second box's top (170 + 200); bare is on the ground away from both boxes.
  const D3DVECTOR first{3000, 320, 3000}, second{3600, 370, 3300}, bare{2000, Ground, 3000};
  EXPECT_TRUE(Press(second));  // chosen alone, and a drag starts on it
  tools->Placing().Release();
  EXPECT_EQ(editor->ChosenRows(), std::vector<int>{1});
  EXPECT_EQ(editor->ChosenRow(), 1);
  EXPECT_TRUE(scene().Object(2).IsSelected());
  // A Ctrl press changes the choice but starts no drag, so it returns false.
  EXPECT_FALSE(Press(first, true));  // Ctrl+click adds
  EXPECT_EQ(editor->ChosenRows(), (std::vector<int>{0, 1}));
  EXPECT_EQ(editor->ChosenRow(), 0);
  EXPECT_FALSE(Press(second, true));  // and takes out
  EXPECT_EQ(editor->ChosenRows(), std::vector<int>{0});
  EXPECT_FALSE(scene().Object(2).IsSelected());
  // The object's triangles are untinted as well as its colour.
  EXPECT_EQ(scene().Object(2).Triangle(1).World[0].color, EObject::UnselectedColor);
  // A press on a chosen object tints it as a click on its row does, deselected or marked.
  editor->DeselectChosen();
  scene().Object(1).ColorTris(2);
  EXPECT_TRUE(Press(first));
  tools->Placing().Release();
  EXPECT_EQ(scene().Object(1).Color(), EObject::SelectedColor);
  EXPECT_EQ(scene().Object(1).Triangle(2).World[0].color, EObject::SelectedColor);
  // A press on bare ground clears the whole choice.
  EXPECT_FALSE(Press(bare));  // bare ground chooses nothing
  EXPECT_TRUE(editor->ChosenRows().empty());
  EXPECT_EQ(editor->ChosenObject(), nullptr);
  EXPECT_EQ(editor->History().count(), 0);  // choosing is not a change
}

TEST_F(PlacingTest, ADragMovesTheChosenObjectsAndSnapsThemToTheGridExactly) {
  Start();
  OpenField(*editor);
  editor->ChooseRows({0, 1}, 0);
  ASSERT_TRUE(Press({3000, 320, 3000}));
  // The first Shift drag stays at the press point and only switches on the vertical mode; the
  // second lifts the box by 300.
  DragTo({3000, 320, 3000}, true);  // Shift: from here on straight up and down
  DragTo({3000, 620, 3000}, true);
  tools->Placing().Release();
  const std::string line = ObjectLines()[0];
  EXPECT_EQ(line.rfind(R"("o","\box.vtr",3000,)", 0), 0u) << line;
  // ",3000,1,0,0" is 11 characters: z and the last three numbers are unchanged.
  EXPECT_EQ(line.substr(line.size() - 11), ",3000,1,0,0") << line;
  EXPECT_GT(scene().Object(1).Position().y, 200);
  // Both boxes move by the same amount, so the 50 between them stays.
  EXPECT_FLOAT_EQ(scene().Object(2).Position().y - scene().Object(1).Position().y, 50);

  editor->SetSnap(true);
  editor->SetGridSize(150);
  // Presses on the lifted first box's top, 200 above its base.
  ASSERT_TRUE(Press({3000, scene().Object(1).Position().y + 200, 3000}));
  DragTo({3123, Ground, 3777});
  tools->Placing().Release();
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(std::fmod(scene().Object(k).Position().x, 150.0f), 0);
    EXPECT_EQ(std::fmod(scene().Object(k).Position().z, 150.0f), 0);
  }
  // Written as exact multiples, and put back exactly by undo and redo.
  const std::string moved = ProjectText();
  // 3150 is 21 grid steps of 150; the text must hold the exact multiple.
  EXPECT_NE(moved.find(",3150,"), std::string::npos) << moved;
  editor->Undo();
  editor->Redo();
  EXPECT_EQ(ProjectText(), moved);
  // The vertical drag and the snapped drag: two steps.
  EXPECT_EQ(editor->History().count(), 2);
}

TEST_F(PlacingTest, CopyAndPasteBetweenTwoEditorsThroughTheClipboard) {
  Start();
  OpenField(*editor);
  editor->ChooseRows({0, 1}, 1);
  editor->CopyChosen();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // Besides the object-records type, the clipboard's text holds the records in the project file's
  // form.
  ASSERT_TRUE(data->hasFormat(ObjectRecordsMimeType));
  EXPECT_EQ(data->text().toStdString(),
            "\"o\",\"\\box.vtr\",3000,120,3000,1,0,0\r\n"
            "\"o\",\"\\box.vtr\",3600,170,3300,0,0,1\r\n");

  // A second editor with its own view, dialogs, tools and scene view, sharing only the system
  // clipboard.
  FakeView otherView;
  ScriptedDialogs otherDialogs;
  Editor other(otherView, otherDialogs);
  ToolBox otherTools(other);
  SceneView otherSceneView(otherView, other, otherTools, otherDialogs, true);
  other.Start([&](EngineHost& host, CameraState& camera) { otherSceneView.MakeDevice(host, camera); });
  OpenField(other);
  other.Paste();  // no pixel: centred on the ground under the camera, keeping the layout
  ASSERT_EQ(other.ObjectNames().size(), 4u);
  EXPECT_EQ(other.ChosenRows(), (std::vector<int>{2, 3}));
  const CameraState& camera = other.CurrentScene().Camera;
  const EObject &a = other.CurrentScene().Object(3), &b = other.CurrentScene().Object(4);
  // The pair's midpoint is at the camera position in x and z, while the 600 along x and the 50 in
  // height between the boxes are kept.
  EXPECT_FLOAT_EQ((a.Position().x + b.Position().x) / 2, camera.CamPos.x);
  EXPECT_FLOAT_EQ((a.Position().z + b.Position().z) / 2, camera.CamPos.z);
  EXPECT_FLOAT_EQ(b.Position().x - a.Position().x, 600);
  EXPECT_FLOAT_EQ(b.Position().y - a.Position().y, 50);

  // Text typed by hand pastes too; a model that cannot be found becomes a placeholder.
  CopyText("o,\\box.vtr,0,0,0,1,0,0\r\no,\\gone.vtr,300,0,0,1,0,0\r\n");
  other.SetSnap(true);
  other.SetGridSize(25);
  other.Paste();
  ASSERT_EQ(other.ObjectNames().size(), 6u);
  EXPECT_EQ(other.ObjectNames()[5], "gone.vtr (missing)");
  // Object(5) is row 4, the box pasted at x 0; with a grid of 25 its x must be a multiple of 25.
  EXPECT_EQ(std::fmod(other.CurrentScene().Object(5).Position().x, 25.0f), 0);
  ASSERT_EQ(otherDialogs.Messages().size(), 1u);
  EXPECT_NE(otherDialogs.Messages()[0].find("gone.vtr"), std::string::npos);

  // Text that is not object records changes nothing and says which line is wrong.
  const int steps = other.History().count();
  for (const char* bad :
       {"Dear diary", "o,\\box.vtr,1,2,3,1,0,0\r\nm,\\valley.hmp,\\x.bmp", "o,\\box.vtr,1,2,nan,1,0,0"}) {
    CopyText(bad);
    other.Paste();
  }
  EXPECT_EQ(other.History().count(), steps);
  EXPECT_EQ(other.ObjectNames().size(), 6u);
  // One message for the missing model plus one for each of the three bad texts.
  ASSERT_EQ(otherDialogs.Messages().size(), 4u);
  EXPECT_NE(otherDialogs.Messages()[1].find("line 1: expected an object record"), std::string::npos);
  EXPECT_NE(otherDialogs.Messages()[2].find("line 2: "), std::string::npos);
  EXPECT_NE(otherDialogs.Messages()[3].find("the object's z position"), std::string::npos);
}
