/*
 * Checks the JMS text made for the terrain and for placed objects, line by line. It covers the
 * fixed header, eight-line vertex blocks, the triangle list and the way numbers are written, plus
 * the comma-separated triangle list. It also checks that failed exports leave existing files
 * untouched. Lines and Split break text on CR LF and on a separator, and Number accepts only a
 * whole plain decimal. Then each test compares the lines at offsets worked out from those block
 * sizes.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>

#include "export/ObjectExport.h"
#include "export/TerrainExport.h"
#include "project/ProjectFixture.h"
#include "terrain/TerrainLoad.h"

namespace {
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Every line must end in CR LF, the last one included. A missing final CR LF is reported, and
  // the rest is still kept as a line. Empty text gives no lines.
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "last line without CR LF";
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::vector<std::string> Split(const std::string& line, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0, at;
  while ((at = line.find(separator, start)) != std::string::npos) {
    parts.push_back(line.substr(start, at - start));
    start = at + separator.size();
  }
  // At least one part is always returned: an empty line gives one empty part, and "a,,b" gives
  // three.
  parts.push_back(line.substr(start));
  return parts;
}

double Number(const std::string& text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so trailing characters fail.
  EXPECT_TRUE(ec == std::errc() && end == text.data() + text.size()) << "not a plain number: " << text;
  // Exponent forms such as 1e-05 are refused even though from_chars would read them.
  EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
  return value;
}

// The 14 lines before the vertex count, as written with a tab separator.
const std::vector<std::string> kHeader = {
    "8200",          "3251", "1",           "Frame",  "-1", "-1", "0.000000\t0.000000\t0.000000\t1.000000",
    "0.0\t0.0\t0.0", "1",    "bloodground", "<none>", "0",  "1",  "unnamed"};

class JmsExportTest : public ProjectTest {
 protected:
  // An object of `triangles` triangles at `pos`, facing +Z so that placement is exact.
  EObject& PlaceObject(int triangles, D3DVECTOR pos) {
    // The fixture writes a model of the given number of triangles. The object faces (0, 0, 1),
    // which the test takes as +Z.
    files_.WriteModel("\\models\\m" + std::to_string(triangles) + ".vtr", "M", triangles);
    auto object = std::make_unique<EObject>(scene_.Textures());
    float dx = 0, dy = 0, dz = 1;
    object->Init("\\models\\m" + std::to_string(triangles) + ".vtr", pos.x, pos.y, pos.z, dx, dy, dz);
    scene_.Objects.push_back(std::move(object));
    return *scene_.Objects.back();
  }
};

TEST_F(JmsExportTest, TerrainFileLayout) {
  LoadTerrain(*scene_.Landscape, "\\blood ground.bmp", "\\flat.hmp");
  const std::vector<std::string> lines = Lines(TerrainJmsText(*scene_.Landscape, "\t", "t.jms"));
  // 15 lines before the vertices, plus 37446 blocks of 8, the triangle count line and 12482
  // triangles × 3 lines, make 337030.
  ASSERT_EQ(lines.size(), 337030u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 14), kHeader);
  EXPECT_EQ(lines[14], "37446");
  // Face (1, 1) slot 2: x 300, z 0, y 0; V = 1/79 with its leading zero, U = 0.
  const std::vector<std::string> slot2(lines.begin() + 15 + 8, lines.begin() + 15 + 16);
  EXPECT_EQ(slot2,
            (std::vector<std::string>{"0", "300\t0\t0", "0.0\t0.0\t1.0", "-1", "0", "0.01265823", "0", "0"}));
  // On the flat terrain every position ends in height 0, and every normal line is the same.
  for (int k = 0; k < 37446; ++k) {
    const std::size_t at = 15 + 8 * static_cast<std::size_t>(k);
    ASSERT_TRUE(lines[at + 1].ends_with("\t0")) << lines[at + 1];  // flat at height 0
    ASSERT_EQ(lines[at + 2], "0.0\t0.0\t1.0");
  }
  // 15 + 37446 × 8 = 299583 is the triangle count line.
  const std::size_t triangles = 15 + 37446 * 8;
  EXPECT_EQ(lines[triangles], "12482");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + triangles + 1, lines.begin() + triangles + 4),
            (std::vector<std::string>{"0", "0", "0\t1\t2"}));
  // The last triangle uses vertices 37443 to 37445: triangles take vertices three at a time, with
  // none shared.
  EXPECT_EQ(lines.back(), "37443\t37444\t37445");
}

TEST_F(JmsExportTest, TerrainVerticesMatchTheTerrain) {
  LoadHills();
  const ELandScape& land = *scene_.Landscape;
  const std::vector<std::string> lines = Lines(TerrainJmsText(land, "\t", "t.jms"));
  ASSERT_EQ(lines.size(), 337030u);
  // Vertices follow cells by a, then b, with six slots per cell, so 79 × 79 × 6 = 37446 blocks.
  // The index moves 8 lines for each slot.
  std::size_t at = 15;
  for (int a = 1; a <= 79; ++a) {
    for (int b = 1; b <= 79; ++b) {
      for (float s = 1; s <= 6; ++s, at += 8) {
        const std::vector<std::string> xzy = Split(lines[at + 1], "\t");
        ASSERT_EQ(xzy.size(), 3u);
        // The written order is x, z, y, so the second number is compared with GetZ and the third
        // with GetY.
        ASSERT_EQ(static_cast<float>(Number(xzy[0])), land.GetX(a, b, s));
        ASSERT_EQ(static_cast<float>(Number(xzy[1])), land.GetZ(a, b, s));
        ASSERT_EQ(static_cast<float>(Number(xzy[2])), land.GetY(a, b, s));
        // Texture values carry seven significant digits.
        ASSERT_NEAR(Number(lines[at + 5]), land.GetV(a, b, s), 1e-7);
        ASSERT_NEAR(Number(lines[at + 6]), land.GetU(a, b, s), 1e-7);
        // Texture values keep their leading zero, while positions such as ".5" are written without
        // one.
        ASSERT_FALSE(lines[at + 5].starts_with(".")) << lines[at + 5];
      }
    }
  }
}

TEST_F(JmsExportTest, SeparatorIsUsedInEveryJoinedLine) {
  EObject& object = PlaceObject(2, {-10, -2.5f, 0});
  const std::vector<std::string> lines = Lines(ObjectJmsText(object, ", "));
  // The chosen separator also replaces the tabs in the fixed header lines.
  EXPECT_EQ(lines[6], "0.000000, 0.000000, 0.000000, 1.000000");
  EXPECT_EQ(lines[7], "0.0, 0.0, 0.0");
  // Model vertex (1, 3, 2) facing +Z at (-10, -2.5, 0) is world (-12, .5, 1): written x, z, y.
  EXPECT_EQ(lines[16], "-12, 1, .5");
  EXPECT_EQ(lines[17], "0.0, 0.0, 1.0");
  EXPECT_EQ(lines.back(), "3, 4, 5");
}

TEST_F(JmsExportTest, ObjectFiles) {
  struct Case {
    int triangles;
    std::size_t lineCount;
    std::string lastLine;
  };
  // 12 triangles give 15 + 36 × 8 + 1 + 36 = 340 lines. With none, only the header, a vertex count
  // of 0 and a triangle count of 0 remain, which makes 16 lines.
  const Case cases[] = {{12, 15 + 36 * 8 + 1 + 12 * 3, "33\t34\t35"}, {0, 16, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.triangles);
    EObject& object = PlaceObject(c.triangles, {-10, -2.5f, 0});
    const std::vector<std::string> lines = Lines(ObjectJmsText(object, "\t"));
    ASSERT_EQ(lines.size(), c.lineCount);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 14), kHeader);
    EXPECT_EQ(lines[14], std::to_string(3 * c.triangles));
    // The triangle count follows 3 vertices × 8 lines for each triangle.
    EXPECT_EQ(lines[15 + 24 * c.triangles], std::to_string(c.triangles));
    EXPECT_EQ(lines.back(), c.lastLine);
  }
  // Texture lines of triangle 1: (V, U) = (0, 0), (0.5, 0.25), (0.01, 1) become V + 1 and
  // U + 0.998.
  const std::vector<std::string> lines = Lines(ObjectJmsText(*scene_.Objects[0], "\t"));
  const std::pair<std::string, std::string> texture[] = {{"1", "0.998"}, {"1.5", "1.248"}, {"1.01", "1.998"}};
  for (int v = 0; v < 3; ++v) {
    EXPECT_EQ(lines[15 + 8 * v + 5], texture[v].first);
    EXPECT_EQ(lines[15 + 8 * v + 6], texture[v].second);
  }
  EXPECT_EQ(lines[15 + 1], "-12\t1\t.5");  // negative with its sign, below one without a zero
}

TEST_F(JmsExportTest, TriangleListHasNineNumbersPerFace) {
  LoadHills();
  const ELandScape& land = *scene_.Landscape;
  const std::vector<std::string> lines = Lines(TerrainTriangleListText(land, "t.txt"));
  // There is one line per cell (79 × 79 = 6241), each with the cell's first three corners.
  ASSERT_EQ(lines.size(), 6241u);
  EXPECT_EQ(lines[0].substr(0, 8), "0,0,0,30");
  for (int a = 1, k = 0; a <= 79; ++a) {
    for (int b = 1; b <= 79; ++b, ++k) {
      const std::vector<std::string> items = Split(lines[k], ",");
      ASSERT_EQ(items.size(), 9u) << lines[k];
      for (int s = 1; s <= 3; ++s) {
        // Unlike the JMS vertices, this list writes x, y, z in that order.
        ASSERT_EQ(static_cast<float>(Number(items[3 * s - 3])), land.GetX(a, b, s));
        ASSERT_EQ(static_cast<float>(Number(items[3 * s - 2])), land.GetY(a, b, s));
        ASSERT_EQ(static_cast<float>(Number(items[3 * s - 1])), land.GetZ(a, b, s));
      }
    }
  }
}

TEST_F(JmsExportTest, FailedExportLeavesNoFileAndKeepsAnOldOne) {
  // Nothing is written for a terrain that was never built.
  const std::string old = files_.Write("\\old.jms", "old contents");
  // The landscape was never loaded, so both exports throw before touching the old file.
  EXPECT_THROW(ExportTerrainJms(*scene_.Landscape, "\t", old), FileError);
  EXPECT_THROW(ExportTerrainTriangles(*scene_.Landscape, old), FileError);
  EXPECT_EQ(ReadWholeFile(old), "old contents");

  LoadTerrain(*scene_.Landscape, "\\blood ground.bmp", "\\flat.hmp");
  const std::string nowhere = files_.Full("\\missing folder\\t.jms");
  EXPECT_THROW(ExportTerrainJms(*scene_.Landscape, "\t", nowhere), FileError);
  // An export into a missing folder does not create the folder.
  EXPECT_FALSE(std::filesystem::exists(files_.Full("\\missing folder")));
  // Counting the folder's entries here lets the later check show that repeated exports leave no
  // extra files behind.
  const auto leftovers = std::distance(std::filesystem::directory_iterator(files_.Folder().Path()),
                                       std::filesystem::directory_iterator());

  // Exporting twice to one path replaces the file.
  ExportTerrainJms(*scene_.Landscape, "\t", old);
  // The second export replaces the file the first one wrote.
  ExportTerrainJms(*scene_.Landscape, "\t", old);
  EXPECT_EQ(ReadWholeFile(old), TerrainJmsText(*scene_.Landscape, "\t", old));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files_.Folder().Path()),
                          std::filesystem::directory_iterator()),
            leftovers);
}

// Coordinates near the float limit placed far out overflow: no infinity reaches a file.
TEST_F(JmsExportTest, NumbersThatAreNotFiniteAreNeverWritten) {
  // The second triangle has coordinates of 3e38. Placed at 3e38, its world coordinates go past the
  // float maximum of about 3.4e38.
  files_.Write(
      "\\models\\far.vtr",
      "A,Far\r\nT,0,0,0,1,0,0,0,1,0,0,0,0,0,0,0,0\r\nT,3e38,0,0,0,3e38,0,0,0,3e38,0,0,0,0,0,0,0\r\n");
  auto object = std::make_unique<EObject>(scene_.Textures());
  float dx = 1, dy = 0, dz = 0;
  object->Init("\\models\\far.vtr", 3e38, 0, 3e38, dx, dy, dz);
  const std::string path = files_.Full("\\far.jms");
  try {
    ExportObjectJms(*object, "\t", path);
    ADD_FAILURE() << "exported";
  } catch (const FileError& e) {
    // rfind with start 0 returning 0 means the message begins with this text.
    EXPECT_EQ(std::string(e.what()).rfind(
                  path + ": cannot export Far (\"\\models\\far.vtr\"): triangle 2 has a coordinate", 0),
              0u)
        << e.what();
  }
  // A failed export leaves no file at the path.
  EXPECT_FALSE(std::filesystem::exists(path));
  scene_.Objects.push_back(std::move(object));
  try {
    // The project text stores only the object's position, which is still finite here, so it must
    // not throw.
    ProjectFileText(scene_, "Far", "far.qorv");
  } catch (const FileError& e) {
    ADD_FAILURE() << e.what();  // the position itself is finite
  }
  scene_.Objects.back()->MoveNColor(3e38, 0, 0);
  EXPECT_THROW(ProjectFileText(scene_, "Far", "far.qorv"), FileError);
}
}  // namespace
