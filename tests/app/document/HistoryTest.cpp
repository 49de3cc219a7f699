// Every change of the document done, undone and redone: the scene comes back exactly, no file
// is written before Save, and the modified mark follows.
#include <QFile>
#include <QImage>
#include <filesystem>
#include <functional>

#include "EditorFixture.h"
#include "app/tools/PlacingTool.h"
#include "builder/LevelPicture.h"
#include "objects/EObject.h"
#include "terrain/ELandScape.h"
#include "terrain/HeightMap.h"

namespace {
struct Snapshot {
  std::string project;  // what Save would write
  QImage heightmap;     // the document's
  std::vector<std::string> objects;
  std::string heightFile;
  bool operator==(const Snapshot&) const = default;
};

}  // namespace

class HistoryTest : public EditorCoreTest {
 protected:
  Snapshot Take() {
    return {ProjectText(), editor->Heightmap(), editor->ObjectNames(), scene().Project.ProjectHeightFile};
  }
};

TEST_F(HistoryTest, EachCommandUndoesAndRedoesExactly) {
  struct Case {
    const char* name;
    std::function<void(Editor&)> act;
  };
  const std::string model = files.Full("\\models\\box.vtr");
  const Case cases[] = {
      {"Add Object",
       [&](Editor& e) {
         dialogs.AnswerOpenFile(model);
         e.AddObject();
         e.WaitForWork();
       }},
      {"Move Object",
       [](Editor& e) {
         e.ChooseObject(1);
         e.MoveChosen(1, 0, -1, 37.5);
       }},
      {"Turn Object",
       [this](Editor& e) {
         e.ChooseObject(0);
         for (double alpha : {0.1, 0.25, -0.05}) tools->Placing().Turn(alpha);
         tools->Placing().EndTurn();
       }},
      {"Delete Object",
       [](Editor& e) {
         e.ChooseObject(0);
         e.DeleteChosen();
       }},
      {"Paint Terrain", [&](Editor& e) { ASSERT_TRUE(e.CommitCanvas(Painted(30, 20, 200))); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files.WriteHeightmap("\\valley.hmp", 10);
    Start();
    ASSERT_TRUE(OpenNow(*editor, WriteValley()));
    // A stroke first, so that the case's own stroke is one the history keeps as a difference.
    ASSERT_TRUE(editor->CommitCanvas(Painted(60, 60, 90)));
    const Snapshot before = Take();
    const int entries = editor->History().count();

    const std::string heightmapFile = Bytes("\\valley.hmp");
    c.act(*editor);
    const Snapshot after = Take();
    EXPECT_NE(after, before);
    ASSERT_EQ(editor->History().count(), entries + 1);
    EXPECT_EQ(editor->History().undoText().toStdString(), c.name);
    EXPECT_TRUE(editor->IsModified());

    editor->Undo();
    EXPECT_EQ(Take(), before);
    editor->Redo();
    EXPECT_EQ(Take(), after);
    editor->Undo();
    editor->Undo();  // back to the project as opened
    EXPECT_FALSE(editor->IsModified());
    EXPECT_EQ(Bytes("\\valley.hmp"), heightmapFile);
    EXPECT_TRUE(dialogs.Messages().empty()) << dialogs.Messages().front();
  }
}

TEST_F(HistoryTest, UndoingEveryStrokeGivesTheHeightmapBackAndNoFileIsWritten) {
  Start();
  ASSERT_TRUE(OpenNow(*editor, WriteValley()));
  const std::string original = Bytes("\\valley.hmp");
  const QImage opened = editor->Heightmap();
  const std::string project = ProjectText();
  for (int k = 0; k < 5; ++k) ASSERT_TRUE(editor->CommitCanvas(Painted(10 * k, 5 * k, 50 + 30 * k)));
  EXPECT_NE(editor->Heightmap(), opened);
  EXPECT_EQ(qRed(editor->Heightmap().pixel(42, 22)), 170);
  EXPECT_EQ(scene().Landscape->GetY(23, 43, 1), 170 * 12.0f);
  EXPECT_EQ(Bytes("\\valley.hmp"), original);
  while (editor->History().canUndo()) editor->Undo();
  EXPECT_EQ(editor->Heightmap(), opened);
  EXPECT_EQ(Bytes("\\valley.hmp"), original);
  EXPECT_EQ(ProjectText(), project);
  EXPECT_EQ(scene().Landscape->GetY(40, 40, 1), 10 * 12.0f);
}

TEST_F(HistoryTest, TheModifiedMarkFollowsChangesUndoAndSave) {
  Start();
  ASSERT_TRUE(OpenNow(*editor, WriteValley()));
  EXPECT_EQ(editor->Caption().toStdString(), "Valley[*] - Qorvane");
  EXPECT_FALSE(editor->IsModified());
  editor->ChooseObject(0);  // choosing is not a change
  EXPECT_FALSE(editor->IsModified());
  editor->MoveChosen(1, 0, 0, 10);
  EXPECT_TRUE(editor->IsModified());
  editor->Undo();
  EXPECT_FALSE(editor->IsModified());
  editor->Redo();
  ASSERT_TRUE(editor->Save());
  EXPECT_FALSE(editor->IsModified());
  editor->Undo();  // the saved state was after the move
  EXPECT_TRUE(editor->IsModified());
}

TEST_F(HistoryTest, DeleteLeavesNothingChosenAndUndoPutsTheObjectBackInPlace) {
  Start();
  ASSERT_TRUE(OpenNow(*editor, WriteValley()));
  editor->ChooseObject(0);
  editor->DeleteChosen();
  EXPECT_EQ(editor->ChosenRow(), -1);
  ASSERT_EQ(scene().ObjectCount(), 1);
  EXPECT_FLOAT_EQ(scene().Object(1).Position().x, 2000);
  editor->Undo();
  ASSERT_EQ(scene().ObjectCount(), 2);
  EXPECT_FLOAT_EQ(scene().Object(1).Position().x, 1000);
  EXPECT_FALSE(scene().Object(1).IsSelected());
}

TEST_F(HistoryTest, AFrameThatThrowsPausesTheLoopAndSaysPressGo) {
  Start();
  int paused = 0;
  QObject::connect(sceneView.get(), &SceneView::framesPaused, [&] { ++paused; });
  view.failFrames = true;
  EXPECT_FALSE(sceneView->FrameLoopStep());
  EXPECT_TRUE(sceneView->Loop().PauseAsked());
  EXPECT_EQ(paused, 1);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_NE(dialogs.Messages()[0].find("press Go"), std::string::npos);
}

TEST_F(HistoryTest, AddObjectImportsAModelOfAnotherFormatFirst) {
  std::vector<std::string> imported;
  view.importModel = [&](const std::string& source) -> std::optional<std::string> {
    imported.push_back(source);
    if (source.ends_with("cancel.obj")) return std::nullopt;
    return files.Full("\\models\\box.vtr");
  };
  Start();
  dialogs.AnswerOpenFile(files.Full("\\cancel.obj"));
  editor->AddObject();
  editor->WaitForWork();
  EXPECT_EQ(scene().ObjectCount(), 0);
  dialogs.AnswerOpenFile(files.Full("\\tower.glb"));
  editor->AddObject();
  editor->WaitForWork();
  EXPECT_EQ(imported, (std::vector<std::string>{files.Full("\\cancel.obj"), files.Full("\\tower.glb")}));
  ASSERT_EQ(scene().ObjectCount(), 1);
  EXPECT_EQ(scene().Object(1).ModelPath(), "\\models\\box.vtr");
  EXPECT_EQ(editor->History().undoText().toStdString(), "Add Object");
}

// The choice follows the object, not the row, across Add and Delete and their undo and redo, and
// the red tint always matches it.
TEST_F(HistoryTest, TheChoiceFollowsTheObjectAcrossAddAndDelete) {
  Start();
  ASSERT_TRUE(OpenNow(*editor, WriteValley()));
  const auto tinted = [&] {
    std::vector<int> rows;
    for (int k = 1; k <= scene().ObjectCount(); ++k)
      if (scene().Object(k).IsSelected()) rows.push_back(k - 1);
    return rows;
  };
  editor->ChooseObject(1);
  EObject* second = editor->ChosenObject();
  struct Step {
    const char* name;
    std::function<void()> act;
    int row;  // of the chosen object afterwards; -1 for none
  };
  const Step steps[] = {
      {"Add Object",
       [&] {
         dialogs.AnswerOpenFile(files.Full("\\models\\box.vtr"));
         editor->AddObject();
         editor->WaitForWork();
       },
       1},
      {"undo Add", [&] { editor->Undo(); }, 1},
      {"redo Add", [&] { editor->Redo(); }, 1},
      {"Delete the first",
       [&] {
         editor->ChooseObject(0);
         editor->DeleteChosen();
       },
       -1},
      {"choose the second, now first", [&] { editor->ChooseObject(0); }, 0},
      {"undo Delete", [&] { editor->Undo(); }, 1},
      {"redo Delete", [&] { editor->Redo(); }, 0},
      {"Delete the chosen", [&] { editor->DeleteChosen(); }, -1},
      {"undo Delete of the chosen", [&] { editor->Undo(); }, -1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    EXPECT_EQ(editor->ChosenRow(), step.row);
    EXPECT_EQ(tinted(), step.row < 0 ? std::vector<int>{} : std::vector<int>{step.row});
    if (std::string(step.name) == "redo Add") {
      EXPECT_EQ(editor->ChosenObject(), second);
      // The move buttons and the export still find it.
      editor->MoveChosen(1, 0, 0, 10);
      EXPECT_EQ(editor->History().undoText().toStdString(), "Move Object");
      EXPECT_FLOAT_EQ(second->Position().x, 2010);
      editor->Undo();
    }
  }
  EXPECT_TRUE(dialogs.Messages().empty());
}

// The Terrain Builder's "Save" under a new name makes that file the project's heightmap and
// rebuilds the terrain and minimap from it, so that "Ok" afterwards has nothing left to do; one
// undo step takes both back.
TEST_F(HistoryTest, BuilderSaveUnderANewNameRebuildsTheTerrainFromIt) {
  Start();
  ASSERT_TRUE(OpenNow(*editor, WriteValley()));
  LevelPicture other(81, 81);
  for (int x = 0; x < 81; ++x)
    for (int y = 0; y < 81; ++y) other.SetLevel(x, y, 50);

  ASSERT_TRUE(editor->SaveHeightmapAs(other.Image(), files.Full("\\ridge.hmp")));
  EXPECT_EQ(scene().Project.ProjectHeightFile, "\\ridge.hmp");
  EXPECT_EQ(scene().Landscape->GetY(40, 40, 1), 50 * 12.0f);
  EXPECT_EQ(qRed(view.minimap.pixel(40, 40)), 50);
  EXPECT_EQ(editor->History().undoText().toStdString(), "Save Heightmap");
  EXPECT_TRUE(editor->CommitCanvas(other.Image()));  // "Ok"
  EXPECT_EQ(editor->History().count(), 1);

  editor->Undo();
  EXPECT_EQ(scene().Project.ProjectHeightFile, "\\valley.hmp");
  EXPECT_EQ(scene().Landscape->GetY(40, 40, 1), 10 * 12.0f);
  EXPECT_EQ(qRed(view.minimap.pixel(40, 40)), 10);
  EXPECT_TRUE(std::filesystem::exists(files.Full("\\ridge.hmp")));
  editor->Redo();
  EXPECT_EQ(scene().Landscape->GetY(40, 40, 1), 50 * 12.0f);
  EXPECT_TRUE(dialogs.Messages().empty());
}

// "Save" over the project's own heightmap writes the file at once and is a step of the history
// like a stroke: the strokes before it still undo, in the document only. The file keeps what the
// user saved into it through every undo and a Discard.
TEST_F(HistoryTest, BuilderSaveOverTheOwnHeightmapIsWrittenOnceAndKeptThroughUndo) {
  Start();
  ASSERT_TRUE(OpenNow(*editor, WriteValley()));
  const QImage opened = editor->Heightmap();
  ASSERT_TRUE(editor->CommitCanvas(Painted(30, 20, 200)));
  const QImage saved = Painted(5, 5, 90);
  ASSERT_TRUE(editor->SaveHeightmapAs(saved, files.Full("\\valley.hmp")));
  const std::string written = Bytes("\\valley.hmp");
  EXPECT_EQ(ReadHeightmapCanvas(files.Full("\\valley.hmp")), saved);
  EXPECT_EQ(scene().Landscape->GetY(6, 6, 1), 90 * 12.0f);
  editor->Undo();
  EXPECT_EQ(scene().Landscape->GetY(6, 6, 1), 10 * 12.0f);
  editor->Undo();
  EXPECT_EQ(editor->Heightmap(), opened);
  EXPECT_FALSE(editor->IsModified());
  EXPECT_TRUE(editor->MaySetAsideChanges());
  EXPECT_EQ(Bytes("\\valley.hmp"), written);
  EXPECT_TRUE(dialogs.Messages().empty()) << dialogs.Messages().front();
  // The program's own heightmap is refused here too.
  EXPECT_FALSE(editor->SaveHeightmapAs(saved, files.Full("\\default.hmp")));
  EXPECT_EQ(dialogs.Messages().size(), 1u);
}
