/*
 * Checks the batch tool's level commands against the library that builds the level mesh. The
 * fixture writes two projects: a clean one with a box, and a faulty one whose models have loose
 * and degenerate triangles. The expected JMS text is built inside the test with BuildLevelMesh and
 * LevelJmsText on the loaded scene, so the commands must give the same result. check-level prints
 * one problem per line on standard output and fails on errors. export-level runs the same check
 * first and writes nothing unless --force is given, and --join exports a sunk object joined to the
 * ground instead of refusing it.
 */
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
    // Flat has one triangle, which check-level reports as degenerate.
    files_.Write("\\models\\flat.vtr", "A,Flat\r\nT,0,0,0,10,0,0,20,0,0,0,0,0,0,0,0,0\r\n");
    files_.Write("\\models\\box.vtr", BoxModelText(20, 40));
    clean_ = WriteProject(
        {"\"m\",\"\\flat.hmp\",\"\\blood ground.bmp\"", "\"o\",\"\\models\\box.vtr\",100,2,300,0,0,1"},
        "clean.qorv");
    faulty_ = WriteProject(
        {"\"m\",\"\\flat.hmp\",\"\\blood ground.bmp\"", "\"o\",\"\\models\\m.vtr\",100,2,300,0,0,1",
         "\"o\",\"\\models\\flat.vtr\",900,2,900,0,0,1"},
        "faulty.qorv");
  }
  // Output files go into the fixture folder beside the projects.
  std::string Out(const std::string& name) const { return files_.Full("\\" + name); }

  std::string clean_, faulty_;
};

TEST_F(LevelCliTest, ExportLevelWritesWhatTheEditorWrites) {
  ASSERT_EQ(Cli({"export-jms", clean_, Out("t.jms")}).status, 0);
  ASSERT_EQ(Cli({"export-level", clean_, Out("l.jms")}).status, 0);
  // With no options, export-level writes the same bytes as export-jms.
  EXPECT_EQ(ReadWholeFile(Out("l.jms")), ReadWholeFile(Out("t.jms")));

  const CliRun run =
      Cli({"export-level", clean_, Out("all.jms"), "--objects", "--sealed", "250.5", "--normals"});
  ASSERT_EQ(run.status, 0) << run.err;
  Load(clean_);
  // One field per flag: --objects, --sealed 250.5 as the roof height, and --normals.
  const LevelOptions all{.objects = true, .sealed = true, .roofHeight = 250.5f, .trueNormals = true};
  EXPECT_EQ(
      ReadWholeFile(Out("all.jms")),
      LevelJmsText(BuildLevelMesh(*scene_.Landscape, scene_.Ground, scene_.Objects, all, "x"), "\t", "x"));
}

TEST_F(LevelCliTest, CheckLevelListsProblemsAndFailsOnErrors) {
  CliRun run = Cli({"check-level", clean_});
  EXPECT_EQ(run.status, 0) << run.out;
  // A clean level prints nothing on standard output; the tally goes to standard error.
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("0 errors, 0 warnings"), std::string::npos) << run.err;

  run = Cli({"check-level", faulty_});
  // Status 1 because the check found errors; problems go to standard output, the degenerate one
  // first.
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.starts_with("degenerate: object 2 (Flat) triangle 1: ")) << run.out;
  // The loose triangles of both models leave each edge open: 3 of 3 for M, 3 for Flat.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1 + 9 + 3) << run.out;
  EXPECT_NE(run.out.find("\nopen: object 1 (M) triangle 1: the edge from ("), std::string::npos) << run.out;

  // check-level also takes --sealed, and the clean project stays clean with a roof at 100.
  run = Cli({"check-level", clean_, "--sealed", "100"});
  EXPECT_EQ(run.status, 0) << run.out;
}

// Export Level in the batch tool checks first, as the editor asks first: on errors it lists them
// and writes nothing; --force writes anyway.
TEST_F(LevelCliTest, ExportLevelRefusesErrorsUnlessForced) {
  const std::string old = files_.Write("\\old.jms", "old contents");
  CliRun run = Cli({"export-level", faulty_, old, "--objects"});
  // The check fails before anything is written, so the existing file keeps its old contents.
  EXPECT_EQ(run.status, kExitFailed);
  EXPECT_EQ(ReadWholeFile(old), "old contents");
  EXPECT_NE(run.err.find("degenerate: object 2 (Flat) triangle 1: "), std::string::npos) << run.err;
  // 13 is the same count of problem lines that check-level listed: 1 degenerate plus 12 open
  // edges.
  EXPECT_NE(run.err.find("13 errors: nothing written"), std::string::npos) << run.err;

  // Without the objects the level is clean.
  run = Cli({"export-level", faulty_, Out("ground.jms")});
  // Without --objects only the ground is checked, and it has no errors.
  EXPECT_EQ(run.status, kExitOk) << run.err;

  run = Cli({"export-level", faulty_, old, "--force", "--objects"});
  EXPECT_EQ(run.status, kExitOk) << run.err;
  Load(faulty_);
  // When forced, the file holds exactly what the library builds with objects and no other option.
  EXPECT_EQ(ReadWholeFile(old), LevelJmsText(BuildLevelMesh(*scene_.Landscape, scene_.Ground, scene_.Objects,
                                                            {.objects = true}, "x"),
                                             "\t", "x"));
}

// A box sunk into the ground crosses it: refused as it is, exported joined.
TEST_F(LevelCliTest, ExportLevelJoinsSunkObjects) {
  // A y position of -20 puts the box below ground level.
  const std::string sunk = WriteProject(
      {"\"m\",\"\\flat.hmp\",\"\\blood ground.bmp\"", "\"o\",\"\\models\\box.vtr\",5000,-20,5000,0.6,0,0.8"},
      "sunk.qorv");
  CliRun run = Cli({"export-level", sunk, Out("sunk.jms"), "--sealed", "200", "--normals", "--objects"});
  EXPECT_EQ(run.status, kExitFailed);
  // The refusal names a ground cell that the box crosses.
  EXPECT_NE(run.err.find("crossing: cell ("), std::string::npos) << run.err;
  run = Cli({"export-level", sunk, Out("sunk.jms"), "--sealed", "200", "--normals", "--objects", "--join"});
  EXPECT_EQ(run.status, kExitOk) << run.err;
  EXPECT_TRUE(std::filesystem::exists(Out("sunk.jms")));
}

TEST_F(LevelCliTest, BadOptionsAreUsageErrors) {
  // Each of these is a usage error: --sealed with no value, with zero or with a word; an unknown
  // flag; --normals given to check-level; and --join given on its own.
  const std::vector<std::vector<std::string>> cases = {
      {"export-level", clean_, Out("x.jms"), "--sealed"},
      {"export-level", clean_, Out("x.jms"), "--sealed", "0"},
      {"export-level", clean_, Out("x.jms"), "--sealed", "high"},
      {"export-level", clean_, Out("x.jms"), "--shiny"},
      {"check-level", clean_, "--normals"},
      {"export-level", clean_, Out("x.jms"), "--join"},
  };
  for (const auto& args : cases) {
    const CliRun run = Cli(args);
    EXPECT_EQ(run.status, kExitUsage) << args.back();
  }
  // None of the refused runs created x.jms.
  EXPECT_FALSE(std::filesystem::exists(Out("x.jms")));
}
}  // namespace
