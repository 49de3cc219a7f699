// 16-bit heights in the editor: "Use 16-bit Heights" is one undo step that keeps every height and
// makes Save write a 16-bit PNG the project names; Terrain Builder strokes on the 8-bit view keep
// the rest at 16 bits; an import is one step; erosion runs on the worker and a cancel at any
// report leaves the heights as they were.
#include <QImage>
#include <filesystem>

#include "EditorFixture.h"
#include "platform/BackgroundTask.h"
#include "terrain/ELandScape.h"
#include "terrain/Erosion.h"
#include "terrain/HeightLevels.h"
#include "terrain/HeightMap.h"

class HeightsTest : public EditorCoreTest {
 protected:
  void OpenValley() {
    Start();
    ASSERT_TRUE(OpenNow(*editor, WriteValley()));
  }
  std::vector<LitVertex> Drawn() { return scene().Landscape->Vertices(); }
};

TEST_F(HeightsTest, UseSixteenBitHeightsIsOneStepAndSaveWritesAPng) {
  OpenValley();
  const std::vector<LitVertex> drawn = Drawn();
  const std::string hmp = Bytes("\\valley.hmp");
  ASSERT_TRUE(editor->UseSixteenBitHeights());
  EXPECT_TRUE(editor->HasSixteenBitHeights());
  EXPECT_FALSE(editor->UseSixteenBitHeights()) << "already 16-bit";
  EXPECT_EQ(scene().Project.ProjectHeightFile, "\\valley.png");
  EXPECT_EQ(FineLevelAt(editor->Heightmap(), 5, 5), 10 * 257);
  EXPECT_EQ(Drawn(), drawn) << "every height stays where it was";
  ASSERT_TRUE(editor->Save());
  EXPECT_NE(Bytes("\\valley.qorv").find("\"\\valley.png\""), std::string::npos);
  EXPECT_TRUE(HasFineLevels(ReadHeightmapCanvas(files.Full("\\valley.png"))));
  EXPECT_EQ(Bytes("\\valley.hmp"), hmp) << "the 8-bit heightmap is left alone";
  editor->Undo();
  EXPECT_FALSE(editor->HasSixteenBitHeights());
  EXPECT_EQ(scene().Project.ProjectHeightFile, "\\valley.hmp");
  EXPECT_EQ(Drawn(), drawn);
}

// An import on the program's own heightmap keeps its name until Save, which asks where the
// heightmap goes; the program's file stays as shipped and nothing is added beside it.
TEST_F(HeightsTest, AnImportOnTheProgramsOwnHeightmapAsksWhereAtSave) {
  Start();
  const std::string shipped = Bytes("\\default.hmp");
  FineLevelGrid levels{};
  for (int r = 0; r < 81; ++r)
    for (int c = 0; c < 81; ++c) levels[r][c] = static_cast<std::uint16_t>(1000 + 300 * r + c);
  ASSERT_TRUE(editor->ReplaceHeightmap(FineCanvasOf(levels), "Import Heightmap"));
  EXPECT_EQ(scene().Project.ProjectHeightFile, "\\default.hmp");
  dialogs.AnswerSaveFile(user.File("mine.qorv"));
  dialogs.AnswerInputBox("Mine");
  dialogs.AnswerSaveFile(user.File("mine.png"));
  ASSERT_TRUE(editor->SaveAs());
  EXPECT_NE(dialogs.Requests().back().options.title.find("Save the Painted Heightmap As"), std::string::npos);
  EXPECT_EQ(ReadHeightmapCanvas(user.File("mine.png")), FineCanvasOf(levels));
  EXPECT_EQ(Bytes("\\default.hmp"), shipped);
  EXPECT_FALSE(std::filesystem::exists(files.Full("\\default.png")));
}

TEST_F(HeightsTest, BuilderStrokesKeepTheRestAtSixteenBits) {
  OpenValley();
  FineLevelGrid levels{};
  for (int r = 0; r < 81; ++r)
    for (int c = 0; c < 81; ++c) levels[r][c] = static_cast<std::uint16_t>(2000 + 37 * r + c);
  ASSERT_TRUE(editor->ReplaceHeightmap(FineCanvasOf(levels), "Import Heightmap"));
  // The builder paints its 8-bit view: the painted square takes 257 × its level.
  ASSERT_TRUE(editor->CommitCanvas(Painted(10, 10, 100, 3)));
  const QImage& now = editor->Heightmap();
  ASSERT_TRUE(HasFineLevels(now));
  EXPECT_EQ(FineLevelAt(now, 11, 11), 100 * 257);
  EXPECT_EQ(FineLevelAt(now, 40, 40), levels[40][40]);
  EXPECT_EQ(scene().Landscape->GetY(41, 41, 1), HeightOfFineLevel(levels[40][40]));
  editor->Undo();
  EXPECT_EQ(editor->Heightmap(), FineCanvasOf(levels));
  editor->Undo();
  EXPECT_FALSE(editor->HasSixteenBitHeights());
}

TEST_F(HeightsTest, ErosionRunsOnTheWorkerAndCancelKeepsTheHeights) {
  OpenValley();
  ASSERT_TRUE(editor->CommitCanvas(Painted(30, 30, 200, 12)));
  const QImage before = editor->Heightmap();
  const std::vector<LitVertex> drawn = Drawn();
  ErosionSettings settings = PresetSettings(ErosionPreset::SoftSoil);
  settings.hydraulic.droplets = 4000;
  for (int stopAt : {1, 5, 20}) {
    editor->Work().SetReportHook([stopAt](int report) { return report >= stopAt; });
    bool finished = false;
    ASSERT_TRUE(editor->ErodeOnWorker(settings, [&](const QImage&) { finished = true; }));
    EXPECT_FALSE(editor->WaitForWork());
    EXPECT_FALSE(finished) << stopAt;
    EXPECT_EQ(editor->Heightmap(), before);
    EXPECT_EQ(Drawn(), drawn);
  }
  editor->Work().SetReportHook({});
  QImage eroded;
  ASSERT_TRUE(editor->ErodeOnWorker(settings, [&](const QImage& result) { eroded = result; }));
  ASSERT_TRUE(editor->WaitForWork());
  ASSERT_TRUE(HasFineLevels(eroded));
  EXPECT_NE(eroded, WithFineLevels(before));
  EXPECT_EQ(editor->Heightmap(), before) << "a preview changes nothing";
  QImage again;
  ASSERT_TRUE(editor->ErodeOnWorker(settings, [&](const QImage& result) { again = result; }));
  ASSERT_TRUE(editor->WaitForWork());
  EXPECT_EQ(again, eroded) << "the same seed erodes alike";
  ASSERT_TRUE(editor->ReplaceHeightmap(eroded, "Erode Terrain"));
  EXPECT_EQ(editor->History().undoText(), "Erode Terrain");
  editor->Undo();
  EXPECT_EQ(editor->Heightmap(), before);
  EXPECT_EQ(Drawn(), drawn);
}
