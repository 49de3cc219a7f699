/*
 * ParseModelFile reads model text into textures, triangles and a name, reporting malformed input
 * as a FileError with file and line. Parse fixes the file name to tower.vtr, and ErrorOf turns a
 * parse into its error message or "no error". Tests cover the (x, z, y) coordinate order, v-first
 * texture pairs, case-free tags, fields split across lines and across records, rounding of texture
 * numbers, error messages, random input, and progress with cancel.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "objects/ModelFile.h"
#include "platform/FileError.h"
#include "platform/Progress.h"

namespace {
ModelFile Parse(const std::string& text) { return ParseModelFile(text, "tower.vtr"); }

std::string ErrorOf(const std::string& text) {
  try {
    Parse(text);
  } catch (const FileError& e) {
    return e.what();
  }
  return "no error";
}

// Nine coordinates in (x, z, y) order, then six texture values as (v, u) per vertex, then the
// texture number.
const char* const OneTriangle = "T,1,2,3,4,5,6,7,8,9,0.25,0.75,0.5,1,0,-1,2\r\n";
}  // namespace

TEST(ModelFile, ReadsTheAxisSwapAndVFirstTexturePairs) {
  ModelFile m = Parse(OneTriangle);
  ASSERT_EQ(m.Triangles.size(), 1u);
  const ModelTriangle& t = m.Triangles[0];
  // The file's (1, 2, 3) becomes x 1, y 3, z 2.
  EXPECT_EQ(t.Model[0], (D3DVECTOR{1, 3, 2}));
  EXPECT_EQ(t.Model[1], (D3DVECTOR{4, 6, 5}));
  EXPECT_EQ(t.Model[2], (D3DVECTOR{7, 9, 8}));
  EXPECT_EQ(t.tv, (std::array<float, 3>{0.25f, 0.5f, 0}));
  EXPECT_EQ(t.tu, (std::array<float, 3>{0.75f, 1, -1}));
  EXPECT_EQ(t.TexIndex, 2);
}

TEST(ModelFile, TagsIgnoreCaseStrayFieldsAreSkippedAndPositionIsIgnored) {
  ModelFile m = Parse(
      "m,\"\\tex\\a, b.bmp\"\r\n"
      "junk\r\n"
      "p,100,200,300\r\n"
      "t,1,2,3,4,5,6,7,8,9,0,0,0,0,0,0,1\r\n"
      "a,\"Tower\"\r\n"
      "M,\\tex\\c.bmp\r\n");
  ASSERT_EQ(m.Textures.size(), 2u);
  EXPECT_EQ(m.Textures[0].Path, "\\tex\\a, b.bmp");
  EXPECT_EQ(m.Textures[1].Path, "\\tex\\c.bmp");
  EXPECT_EQ(m.Textures[1].Line, 6);
  EXPECT_EQ(m.Triangles.size(), 1u);
  EXPECT_EQ(m.Name, "Tower");
}

TEST(ModelFile, RecordsMaySpanAndShareLinesAndNumbersMayEndAtBlanks) {
  // Blanks end numbers as commas do, records cross both \r\n and \n breaks, and an A record can
  // follow on the same line.
  ModelFile m = Parse("T, 1 2 3\r\n4,5,6 ,7,8,9\n0,0,0,0,0,0,1,A,\"x\"");
  ASSERT_EQ(m.Triangles.size(), 1u);
  EXPECT_EQ(m.Triangles[0].Model[0], (D3DVECTOR{1, 3, 2}));
  EXPECT_EQ(m.Triangles[0].Model[2], (D3DVECTOR{7, 9, 8}));
  EXPECT_EQ(m.Name, "x");
}

TEST(ModelFile, EmptyFieldsAndNoNameOrTriangles) {
  EXPECT_EQ(Parse("").Triangles.size(), 0u);
  EXPECT_EQ(Parse("M,\\a.bmp\r\n").Name, "");
  // Empty fields read as 0, giving texture number 0.
  ModelFile m = Parse("T,,,,,,,,,,,,,,,,\r\n");
  ASSERT_EQ(m.Triangles.size(), 1u);
  EXPECT_EQ(m.Triangles[0].TexIndex, 0);
}

TEST(ModelFile, TextureNumberRoundsHalfToEven) {
  // 2.5 rounds to 2 and 3.5 to 4.
  EXPECT_EQ(Parse("T,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2.5").Triangles[0].TexIndex, 2);
  EXPECT_EQ(Parse("T,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,3.5").Triangles[0].TexIndex, 4);
}

TEST(ModelFile, MalformedFilesNameLineAndItem) {
  struct Case {
    const char* name;
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {"cut short", "A,x\r\nT,1,2,3\r\n", "tower.vtr:2: expected a coordinate, found the end of the file"},
      {"text for a number", "T,1,2,x3,4,5,6,7,8,9,0,0,0,0,0,0,1",
       "tower.vtr:1: expected a coordinate, found \"x3\""},
      {"bad texture coordinate", "\r\n\r\nT,1,2,3,4,5,6,7,8,9,0,0,0,0,0,1e,1",
       "tower.vtr:3: expected a texture coordinate, found \"1e\""},
      {"bad texture number", "T,1,2,3,4,5,6,7,8,9,0,0,0,0,0,0,one",
       "expected a texture number, found \"one\""},
      {"texture number too big", "T,1,2,3,4,5,6,7,8,9,0,0,0,0,0,0,40000",
       "tower.vtr:1: the texture number must lie between -32768 and 32767"},
      {"coordinate too big", "T,1e39,2,3,4,5,6,7,8,9,0,0,0,0,0,0,1",
       "tower.vtr:1: a coordinate is too large"},
      {"position cut short", "P,1,2", "tower.vtr:1: expected a position, found the end of the file"},
      {"name missing", "A", "expected the object's name, found the end of the file"},
      {"binary data", std::string("A,x\r\nT,1\0,2", 11), "tower.vtr:2: this is not a model text file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT(ErrorOf(c.text), testing::HasSubstr(c.expected));
  }
}

// Whatever bytes a user opens, reading ends with a model or a FileError.
TEST(ModelFile, RandomBytesGiveAnErrorAndRandomTextNeverCrashes) {
  for (unsigned seed = 0; seed < 50; ++seed) {
    std::mt19937 random(seed);
    std::string bytes(4096, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    // Random bytes must always throw a FileError. Random text over the record alphabet may parse
    // or throw a FileError; any other exception fails the test.
    for (char& c : bytes) c = c == '\x1A' ? '\0' : c;  // Ctrl+Z would end the text before any binary byte
    EXPECT_THROW(Parse(bytes), FileError) << "seed " << seed;

    const std::string alphabet = "Tt Mm,\"\r\n0123456789.-eE+AaPpx";
    std::string text(300, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    try {
      Parse(text);
    } catch (const FileError&) {
    }
  }
}

// A large model reports its reading as it goes, and a cancel stops the reading itself.
TEST(ModelFile, ALargeFileReportsItsReadingAndStopsWhenCancelled) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "T,0,0,0,10,0,0,0,10,0,0,0,0,0,0,0,1\r\n";
  // Watcher keeps every reported fraction and asks to cancel once it holds cancelAfter of them.
  struct Watcher final : Progress {
    void SetText(const std::string&) override {}
    void SetFraction(double done) override { fractions.push_back(done); }
    bool CancelAsked() const override { return fractions.size() >= cancelAfter; }
    std::vector<double> fractions;
    std::size_t cancelAfter = SIZE_MAX;
  };
  Watcher watching;
  EXPECT_EQ(ParseModelFile(text, "big.vtr", &watching).Triangles.size(), 20000u);
  // 20000 lines give at least four rising reports, the last past 0.7.
  ASSERT_GE(watching.fractions.size(), 4u);
  EXPECT_TRUE(std::is_sorted(watching.fractions.begin(), watching.fractions.end()));
  EXPECT_GT(watching.fractions.back(), 0.7);

  Watcher cancelling;
  cancelling.cancelAfter = 1;
  EXPECT_THROW(ParseModelFile(text, "big.vtr", &cancelling), WorkCancelled);
  // Cancel is checked after a report and before the next one, so exactly one fraction arrives
  // before WorkCancelled.
  EXPECT_EQ(cancelling.fractions.size(), 1u);
}
