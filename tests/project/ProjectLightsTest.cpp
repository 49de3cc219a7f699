// The terrain's lights and "Use Shadows" in the project file: "l" records after the objects and
// an "s" record while shadows are on.
#include <gtest/gtest.h>

#include "project/ProjectFixture.h"

namespace {
const char* const kLit =
    "\"m\",\"\\valley.hmp\",\"\\blood ground.bmp\"\r\n"
    "\"o\",\"\\models\\tower.vtr\",120,330.5,96,-1,0,0\r\n"
    "\"l\",1,6000.25,2400,-17000,0,0,0,200,180,.5\r\n"
    "\"l\",2,0,0,0,.55,-.6,.2,230,220,200\r\n"
    "\"l\",0,0,0,0,0,0,0,30,30,30\r\n"
    "\"l\",7,1,2,3,4,5,6,1E-05,12345.67,-20\r\n"
    "\"s\",1\r\n"
    "\"a\",\"Valley\"\r\n"
    "\"c\",150,0,75,0,0,1,80\r\n";

class ProjectLightsTest : public ProjectTest {
 protected:
  ProjectLightsTest() {
    files_.WriteHeightmap("\\valley.hmp", 10);
    files_.WriteModel("\\models\\tower.vtr", "Tower", 2);
  }
  std::string Drop(std::string text, const std::string& line) {
    text.erase(text.find(line), line.size() + 2);
    return text;
  }
  uint32_t FirstColour() const { return scene_.Landscape->Vertices()[0].color; }
};
}  // namespace

TEST_F(ProjectLightsTest, LightsLoadBakeAndSaveByteForByte) {
  Load(files_.Write("\\lit.qorv", kLit));
  const ELandScape& land = *scene_.Landscape;
  ASSERT_EQ(land.LightCount(), 4);
  EXPECT_TRUE(land.UseShadows());
  EXPECT_EQ(
      land.Lights()[0],
      (LightSource{.Position = {6000.25f, 2400, -17000}, .R = 200, .G = 180, .B = .5f, .Kind = PointLight}));
  EXPECT_EQ(land.Lights()[1].Direction, (D3DVECTOR{.55f, -.6f, .2f}));
  EXPECT_EQ(land.Lights()[3].Kind, 7);  // any other kind is an ambient light, kept as written
  EXPECT_NE(FirstColour(), 16777215u);  // baked, not the slope shading's white
  EXPECT_EQ(SavedText(), kLit);

  // Without "s" the lights are kept but the terrain shows its slopes; without lights nothing
  // is written that was not there before.
  const std::string unshadowed = Drop(kLit, "\"s\",1");
  Load(files_.Write("\\unshadowed.qorv", unshadowed));
  EXPECT_EQ(scene_.Landscape->LightCount(), 4);
  EXPECT_FALSE(scene_.Landscape->UseShadows());
  EXPECT_EQ(FirstColour(), 16777215u);
  EXPECT_EQ(SavedText(), unshadowed);

  std::string plain = unshadowed;
  for (const char* line :
       {"\"l\",1,6000.25,2400,-17000,0,0,0,200,180,.5", "\"l\",2,0,0,0,.55,-.6,.2,230,220,200",
        "\"l\",0,0,0,0,0,0,0,30,30,30", "\"l\",7,1,2,3,4,5,6,1E-05,12345.67,-20"})
    plain = Drop(plain, line);
  Load(files_.Write("\\plain.qorv", plain));
  EXPECT_EQ(scene_.Landscape->LightCount(), 0);
  EXPECT_EQ(SavedText(), plain);
}

TEST_F(ProjectLightsTest, AFileWithoutATerrainRecordRelightsTheTerrainItKeeps) {
  Load(files_.Write("\\lit.qorv", kLit));
  const ELandScape* terrain = scene_.Landscape.get();
  Load(WriteProject({"\"l\",0,0,0,0,0,0,0,100,100,100", "\"S\",1"}));
  EXPECT_EQ(scene_.Landscape.get(), terrain);
  EXPECT_EQ(FirstColour(), 3947580u);  // (20 + 100) / 2 per channel
  Load(WriteProject({"\"a\",\"Dark\""}));
  EXPECT_EQ(scene_.Landscape->LightCount(), 0);
  EXPECT_EQ(FirstColour(), 16777215u);
}

TEST_F(ProjectLightsTest, ABadLightRecordNamesItsLineAndChangesNothing) {
  Load(files_.Write("\\lit.qorv", kLit));
  const std::string before = SavedText();
  const std::string m = "\"m\",\"\\valley.hmp\",\"\\blood ground.bmp\"";
  struct Case {
    std::vector<std::string> lines;
    std::string message;  // after "<project>:"
  } cases[] = {
      {{m, "\"l\",1,nan,0,0,0,0,0,1,1,1"}, "2: expected the light's x position, found \"nan\""},
      {{m, "\"l\",1,0,inf,0,0,0,0,1,1,1"}, "2: expected the light's y position, found \"inf\""},
      {{m, "\"l\",2,0,0,0,0,-1e39,0,1,1,1"}, "2: expected the light's y direction, found a number too large"},
      {{m, "\"l\",1,0,0,0,0,0,0,1,1"}, "2: expected the light's blue, found the end of the file"},
      {{m, "\"l\",\"point\",0,0,0,0,0,0,1,1,1"}, "2: expected the light's kind, found \"point\""},
      {{m, "\"s\",yes"}, "2: expected the shadow choice (1 or 0), found \"yes\""},
  };
  for (const Case& c : cases) {
    const std::string path = WriteProject(c.lines, "broken.qorv");
    SCOPED_TRACE(c.message);
    try {
      Load(path);
      ADD_FAILURE() << "loaded";
    } catch (const FileError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(path + ":" + c.message, 0), 0u) << e.what();
    }
    EXPECT_EQ(SavedText(), before);
  }
}
