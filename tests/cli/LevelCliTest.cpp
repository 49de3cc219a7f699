#include <gtest/gtest.h>

#include <filesystem>

#include "cli/CliRun.h"
#include "export/LevelExport.h"
#include "project/ProjectFixture.h"

namespace {
class LevelCliTest : public ProjectTest {
 protected:
  LevelCliTest() {
    files_.WriteModel("\\models\\m.vtr", "M", 3);
    files_.Write("\\models\\flat.vtr", "A,Flat\r\nT,0,0,0,10,0,0,20,0,0,0,0,0,0,0,0,0\r\n");
    clean_ = WriteProject(
        {"\"m\",\"\\flat.hmp\",\"\\blood ground.bmp\"", "\"o\",\"\\models\\m.vtr\",100,2,300,0,0,1"},
        "clean.qorv");
    faulty_ = WriteProject(
        {"\"m\",\"\\flat.hmp\",\"\\blood ground.bmp\"", "\"o\",\"\\models\\m.vtr\",100,2,300,0,0,1",
         "\"o\",\"\\models\\flat.vtr\",900,2,900,0,0,1"},
        "faulty.qorv");
  }
  std::string Out(const std::string& name) const { return files_.Full("\\" + name); }

  std::string clean_, faulty_;
};

TEST_F(LevelCliTest, ExportLevelWritesWhatTheEditorWrites) {
  ASSERT_EQ(Cli({"export-jms", clean_, Out("t.jms")}).status, 0);
  ASSERT_EQ(Cli({"export-level", clean_, Out("l.jms")}).status, 0);
  EXPECT_EQ(ReadWholeFile(Out("l.jms")), ReadWholeFile(Out("t.jms")));

  const CliRun run =
      Cli({"export-level", clean_, Out("all.jms"), "--objects", "--sealed", "250.5", "--normals"});
  ASSERT_EQ(run.status, 0) << run.err;
  Load(clean_);
  const LevelOptions all{.objects = true, .sealed = true, .roofHeight = 250.5f, .trueNormals = true};
  EXPECT_EQ(
      ReadWholeFile(Out("all.jms")),
      LevelJmsText(BuildLevelMesh(*scene_.Landscape, scene_.Ground, scene_.Objects, all, "x"), "\t", "x"));
}

TEST_F(LevelCliTest, CheckLevelListsProblemsAndFailsOnErrors) {
  CliRun run = Cli({"check-level", clean_});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("0 errors, 0 warnings"), std::string::npos) << run.err;

  run = Cli({"check-level", faulty_});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.starts_with("degenerate: object 2 (Flat) triangle 1: ")) << run.out;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;

  // The model's loose triangles leave the sealed level open: three edges each.
  run = Cli({"check-level", clean_, "--sealed", "100"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 9) << run.out;
  EXPECT_TRUE(run.out.starts_with("open: object 1 (M) triangle 1: an open edge")) << run.out;
}

TEST_F(LevelCliTest, BadOptionsAreUsageErrors) {
  const std::vector<std::vector<std::string>> cases = {
      {"export-level", clean_, Out("x.jms"), "--sealed"},
      {"export-level", clean_, Out("x.jms"), "--sealed", "0"},
      {"export-level", clean_, Out("x.jms"), "--sealed", "high"},
      {"export-level", clean_, Out("x.jms"), "--shiny"},
      {"check-level", clean_, "--normals"},
  };
  for (const auto& args : cases) {
    const CliRun run = Cli(args);
    EXPECT_EQ(run.status, kExitUsage) << args.back();
  }
  EXPECT_FALSE(std::filesystem::exists(Out("x.jms")));
}
}  // namespace
