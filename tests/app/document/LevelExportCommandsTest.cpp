// The level check before the JMS exports and "Export Level...": errors are listed and the user
// chooses whether to go on; a clean level is exported without a question.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/document/ExportCommands.h"
#include "export/LevelExport.h"
#include "export/ObjectExport.h"
#include "project/ProjectFixture.h"
#include "support/ScriptedDialogs.h"
#include "terrain/TerrainLoad.h"

namespace {
class LevelExportCommandsTest : public ProjectTest {
 protected:
  LevelExportCommandsTest() {
    LoadTerrain(*scene_.Landscape, "\\blood ground.bmp", "\\flat.hmp");
    // This model's one triangle is the zero-area one that the level check reports as "object 1
    // (Flat) triangle 1".
    files_.Write("\\models\\flat.vtr", "A,Flat\r\nT,0,0,0,10,0,0,20,0,0,0,0,0,0,0,0,0\r\n");
    auto object = std::make_unique<EObject>(scene_.Textures());
    float dx = 0, dy = 0, dz = 1;
    object->Init("\\models\\flat.vtr", 900, 2, 900, dx, dy, dz);
    scene_.Objects.push_back(std::move(object));
  }
  ScriptedDialogs dialogs_;
  // Declared after dialogs_, so the dialogs it is built on are constructed first; swapping the two
  // members would hand it an object not yet built.
  ExportCommands commands_{dialogs_};
  // files_ belongs to ProjectTest, whose base part is built before these members, so Full can
  // already be called here.
  std::string path_ = files_.Full("\\out.jms");
};

TEST_F(LevelExportCommandsTest, ErrorsAreListedAndTheUserChooses) {
  // The object's zero-area triangle: cancelled, nothing is asked or written.
  dialogs_.AnswerChoice("Cancel");
  // With Cancel the export stops at the question: the single request is the Choice, and no save
  // dialog follows it.
  EXPECT_FALSE(commands_.SelectedObjectJms(scene_.Objects[0].get(), "\t"));
  ASSERT_EQ(dialogs_.Requests().size(), 1u);
  EXPECT_EQ(dialogs_.Requests()[0].kind, ScriptedDialogs::Kind::Choice);
  EXPECT_NE(dialogs_.Requests()[0].text.find("error degenerate: object 1 (Flat) triangle 1: "),
            std::string::npos)
      << dialogs_.Requests()[0].text;
  EXPECT_FALSE(std::filesystem::exists(path_));

  // Going on writes the file the export always writes.
  dialogs_.AnswerChoice("Export Anyway");
  dialogs_.AnswerSaveFile(path_);
  EXPECT_TRUE(commands_.SelectedObjectJms(scene_.Objects[0].get(), "\t"));
  EXPECT_EQ(ReadWholeFile(path_), ObjectJmsText(*scene_.Objects[0], "\t"));

  // Objects are included, so the flat model's triangle enters the level and the question is asked
  // again; the clean test below leaves objects out.
  const LevelOptions options{.objects = true, .sealed = true, .roofHeight = 300, .trueNormals = true};
  dialogs_.AnswerChoice("Export Anyway");
  dialogs_.AnswerSaveFile(path_);
  const LevelMesh level = BuildLevelMesh(*scene_.Landscape, scene_.Ground, scene_.Objects, options, {});
  EXPECT_TRUE(commands_.Level(level, "\t"));
  EXPECT_EQ(ReadWholeFile(path_), LevelJmsText(level, "\t", path_));
  // Both "Export Anyway" answers and both file answers were used, with none left over.
  EXPECT_TRUE(dialogs_.AllAnswered());
}

TEST_F(LevelExportCommandsTest, ACleanLevelIsExportedWithoutAQuestion) {
  dialogs_.AnswerSaveFile(path_);
  EXPECT_TRUE(commands_.TerrainJms(*scene_.Landscape, "\t"));
  dialogs_.AnswerSaveFile(path_);
  EXPECT_TRUE(commands_.Level(
      BuildLevelMesh(*scene_.Landscape, scene_.Ground, scene_.Objects, {.sealed = true, .roofHeight = 50}, {}),
      "\t"));
  // No Choice request appears: the flat terrain, with objects left out of the level, passes the
  // check.
  for (const auto& request : dialogs_.Requests()) EXPECT_EQ(request.kind, ScriptedDialogs::Kind::SaveFile);
}
}  // namespace
