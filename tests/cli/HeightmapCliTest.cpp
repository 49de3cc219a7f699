// The batch tool's heightmap commands: a large 16-bit PNG or a RAW imported into a project gives a
// 16-bit project whose terrain stands at L × 12 / 257; the heightmap exported as each format;
// bad options and bad pictures leave the project's files as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "cli/CliRun.h"
#include "platform/ProgramFolder.h"
#include "project/ProjectFixture.h"
#include "terrain/HeightLevels.h"
#include "terrain/HeightMap.h"
#include "terrain/HeightmapImport.h"
#include "terrain/HeightmapPictures.h"

namespace {
// Gives a 16-bit level for each pixel; the final % 65536 keeps it within 0 to 65535, and the x * y
// term keeps each row from being a shift of the one before. For example, Ridge(2, 3) is (122 + 51
// + 6) % 65536 = 179.
int Ridge(int x, int y) { return (x * 61 + y * 17 + (x * y) % 1000) % 65536; }

class HeightmapCliTest : public ProjectTest {
 protected:
  HeightmapCliTest() {
    // Each test starts from this project file: a terrain record on flat.hmp plus an "a" record.
    // Tests that need another project write their own.
    project_ = WriteProject({"\"m\",\"\\flat.hmp\",\"\\blood ground.bmp\"", "\"a\",\"Ridge\""});
  }
  std::string project_;
};
}  // namespace

TEST_F(HeightmapCliTest, ImportedPicturesMakeASixteenBitProject) {
  const std::string png = files_.Write("\\ridge.png", EncodedAs(Grey16(1025, 1025, Ridge), "PNG"));
  const CliRun run = Cli({"import-heightmap", project_, png});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  // After the import, the project names \flat.png, the old heightmap's name with a .png extension,
  // in place of \flat.hmp.
  EXPECT_NE(ReadWholeFile(project_).find("\"\\flat.png\""), std::string::npos) << ReadWholeFile(project_);
  Load(project_);
  // HasFineLevels shows the scene now holds 16-bit levels, and the next line shows the tool stored
  // exactly what importing the PNG with default options gives.
  ASSERT_TRUE(HasFineLevels(scene_.Heightmap));
  EXPECT_EQ(scene_.Heightmap, ImportHeightmapFile(png, {}));
  // The terrain stands at L × 12 / 257 of the saved PNG.
  const QImage saved = ReadHeightmapCanvas(files_.Full("\\flat.png"));
  // Samples every sixth row and seventh column of the inner points; landscape point (a, b) is read
  // from picture column b - 1, row a - 1.
  for (int a = 1; a <= 79; a += 6) {
    for (int b = 1; b <= 79; b += 7) {
      ASSERT_EQ(scene_.Landscape->GetY(a, b, 1),
                static_cast<float>(FineLevelAt(saved, b - 1, a - 1) * 12.0 / 257));
    }
  }
  // Exported as RAW, the levels come back as they are.
  ASSERT_EQ(Cli({"export-heightmap", project_, files_.Full("\\out.r16")}).status, kExitOk);
  const std::string raw = ReadWholeFile(files_.Full("\\out.r16"));
  // Two bytes per level for an 81 by 81 grid, although the imported picture was 1025 pixels
  // square.
  ASSERT_EQ(raw.size(), 2u * 81 * 81);
  for (int k : {0, 100, 6560}) {
    // Levels are read low byte first. k = 0 is the first level, k = 100 is column 19 of row 1, and
    // k = 6560 is the last, 81 × 81 - 1.
    const int level = static_cast<unsigned char>(raw[2 * k]) | static_cast<unsigned char>(raw[2 * k + 1])
                                                                   << 8;
    EXPECT_EQ(level, FineLevelAt(saved, k % 81, k / 81));
  }
  // The export writes a text file beside the RAW; 3060 is the top level, 65535, times 12 / 257.
  EXPECT_NE(ReadWholeFile(files_.Full("\\out.r16.txt")).find("high 3060"), std::string::npos);
}

// Files in a folder and below it, each with its bytes.
std::map<std::string, std::string> FilesIn(const std::string& folder) {
  // Keys are full path strings, so two snapshots compare equal only if the same files exist with
  // the same bytes.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().string()] = ReadWholeFile(entry.path().string());
  return files;
}

// Projects on the program's own heightmap (the default project's) get a heightmap of their own
// beside them, named after them; nothing in the program folder is written.
TEST_F(HeightmapCliTest, TheProgramsOwnHeightmapStaysAsShipped) {
  // The default project and its heightmap are written into the fixture's folder, which the last
  // check treats as the program folder.
  files_.WriteHeightmap("\\default.hmp", 20);
  files_.Write("\\default.qorv", "\"m\",\"\\default.hmp\",\"\\blood ground.bmp\"\r\n");
  const std::string png = files_.Write("\\ridge.png", EncodedAs(Grey16(300, 300, Ridge), "PNG"));
  // The snapshot is taken after every write into that folder, so only writes made by the imports
  // could change it.
  const auto shipped = FilesIn(files_.Folder().Path());
  // User projects live in a separate temporary folder, and the heightmaps the imports write go
  // beside them there.
  TempFolder mine;
  struct Case {
    std::string project, terrainRecord, heightmap;
  };
  const std::string onDefault = "\"m\",\"\\default.hmp\",\"\\blood ground.bmp\"\r\n";
  // Three ways of being on the default heightmap: no terrain record at all, the default heightmap
  // named in other letter case, and the exact default record. The third also finds its plain name
  // taken.
  const std::vector<Case> cases = {
      {"valley.qorv", "", "valley.png"},  // on the default project's terrain
      {"hills.qorv", "\"m\",\"\\DEFAULT.hmp\",\"\\blood ground.bmp\"\r\n", "hills.png"},
      {"dunes.v2.qorv", onDefault, "dunes.v2 16-bit.png"},  // "dunes.v2.png" is taken
  };
  mine.Write("dunes.v2.png", "a picture of the user's");
  for (const Case& c : cases) {
    // Each project is its terrain record followed by a name record, so the first case has no
    // terrain record.
    const std::string project = mine.Write(c.project, c.terrainRecord + "\"a\",\"Mine\"\r\n");
    const CliRun run = Cli({"import-heightmap", project, png});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    // The new heightmap is named after the project with its last extension swapped, so
    // dunes.v2.qorv gives dunes.v2.png; " 16-bit" is added when that name already exists.
    const std::string heightmap = mine.File(c.heightmap);
    EXPECT_EQ(ReadHeightmapCanvas(heightmap), ImportHeightmapFile(png, {})) << c.project;
    Load(project);
    // The project now stores the path of its own heightmap, not the default one.
    EXPECT_EQ(scene_.Project.ProjectHeightFile, StoredPathFor(heightmap));
    EXPECT_EQ(scene_.Heightmap, ImportHeightmapFile(png, {}));
  }
  // The user's file that held the wanted name is left untouched.
  EXPECT_EQ(ReadWholeFile(mine.File("dunes.v2.png")), "a picture of the user's");
  EXPECT_EQ(FilesIn(files_.Folder().Path()), shipped) << "the program folder is as shipped";
}

TEST_F(HeightmapCliTest, RawOptionsRangeAndFlipsAreApplied) {
  const QImage square = Grey16(300, 300, Ridge);
  // The picture is written with RawBytes(square, true) and read back with --big-endian; the two
  // must agree for the expectation below to hold.
  const std::string raw = files_.Write("\\ridge.raw", RawBytes(square, true));
  // --raw-size gives the width and height, --range sets the low and high levels, and --flip-y
  // flips the rows.
  const CliRun run = Cli({"import-heightmap", project_, raw, "--raw-size", "300", "300", "--big-endian",
                          "--range", "1000", "40000", "--flip-y"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  HeightmapImportOptions options;
  options.lowLevel = 1000, options.highLevel = 40000, options.flipVertical = true;
  Load(project_);
  // The RAW import must equal importing the same picture as a PNG with the same range and flip, so
  // both readers yield the same levels and the options act alike on each.
  EXPECT_EQ(scene_.Heightmap,
            ImportHeightmapFile(files_.Write("\\ridge.png", EncodedAs(square, "PNG")), options));
}

TEST_F(HeightmapCliTest, BadOptionsAndPicturesLeaveTheProjectAlone) {
  const std::string before = ReadWholeFile(project_);
  // Only the first 300 bytes of an encoded PNG, a picture that cannot be decoded.
  const std::string cut = files_.Write("\\cut.png", EncodedAs(Grey16(99, 99, Ridge), "PNG").substr(0, 300));
  // 1001 zero bytes; the error message reports the file by its size.
  const std::string odd = files_.Write("\\odd.r16", std::string(1001, '\0'));
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string inErr;
  };
  // The --range, --big-endian and --tilt cases name the cut picture yet expect kExitUsage, so the
  // options are checked before the picture's fault is reported.
  const std::vector<Case> cases = {
      {{"import-heightmap", project_, cut}, kExitFailed, cut + ": cannot read the picture"},
      {{"import-heightmap", project_, odd}, kExitFailed, odd + ": is a RAW file of 1001 bytes"},
      {{"import-heightmap", project_, cut, "--range", "0"}, kExitUsage, "--range needs 2 values"},
      {{"import-heightmap", project_, cut, "--range", "0", "70000"}, kExitUsage, "from 0 to 65535"},
      {{"import-heightmap", project_, cut, "--big-endian"}, kExitUsage, "goes with --raw-size"},
      {{"import-heightmap", project_, cut, "--tilt"}, kExitUsage, "unknown option \"--tilt\""},
      {{"export-heightmap", project_, files_.Full("\\out.gif")}, kExitFailed, "names no heightmap format"},
  };
  for (const Case& c : cases) {
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, c.status) << c.args.back() << ": " << run.err;
    EXPECT_NE(run.err.find(c.inErr), std::string::npos) << run.err;
  }
  // After all seven runs, the project file is byte for byte as before, and no \flat.png was
  // written beside it.
  EXPECT_EQ(ReadWholeFile(project_), before);
  EXPECT_FALSE(std::filesystem::exists(files_.Full("\\flat.png")));
}

TEST_F(HeightmapCliTest, EightBitProjectsExportTheBitmapTheyHold) {
  // An 8-bit project on a .hmp heightmap.
  files_.WriteHeightmap("\\hill.hmp", 77);
  const std::string project = WriteProject({"\"m\",\"\\hill.hmp\",\"\\blood ground.bmp\""}, "hill.qorv");
  ASSERT_EQ(Cli({"export-heightmap", project, files_.Full("\\hill.bmp")}).status, kExitOk);
  // Exporting to .bmp gives back the .hmp file's own bytes.
  EXPECT_EQ(ReadWholeFile(files_.Full("\\hill.bmp")), ReadWholeFile(files_.Full("\\hill.hmp")));
}
