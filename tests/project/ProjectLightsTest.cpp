// The terrain's lights and "Use Shadows" in the project file: "l" records after the objects and
// an "s" record while shadows are on.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>
#include <thread>

#include "platform/Progress.h"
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

namespace {
// What an open reports: the fractions, each with how often cancel had been asked by then. Cancel
// is asked from every core; every ask after the first `askLimit` is answered yes.
class WatchedOpen final : public Progress {
 public:
  explicit WatchedOpen(int askLimit = std::numeric_limits<int>::max()) : askLimit_(askLimit) {}
  void SetText(const std::string&) override {}
  void SetFraction(double done) override {
    std::lock_guard lock(mutex_);
    fractions.push_back(done);
    asksAt.push_back(asks);
  }
  bool CancelAsked() const override { return ++asks > askLimit_; }

  mutable std::atomic<int> asks{0};
  std::vector<double> fractions;
  std::vector<int> asksAt;

 private:
  const int askLimit_;
  std::mutex mutex_;
};
}  // namespace

TEST_F(ProjectLightsTest, AnOpensShadowBakeReportsLightByLightAndStopsWithinALightOnCancel) {
  constexpr int kLights = 12;
  std::vector<std::string> lines = {"\"m\",\"\\valley.hmp\",\"\\blood ground.bmp\""};
  for (int k = 0; k < kLights; ++k) {
    lines.push_back("\"l\",1," + std::to_string(1000 + 1800 * k) + ",2400," +
                    std::to_string(21000 - 1700 * k) + ",0,0,0,90,80,70");
  }
  lines.push_back("\"s\",1");
  const auto open = [&](const std::string& path, Progress& progress) {
    return ReadProject(ReadProjectText(path), path, scene_.Landscape->Successor(), scene_.Textures(),
                       progress);
  };

  // The terrain's 95 to 100 % go forward light by light, shared among its records.
  for (int terrains : {1, 2}) {
    std::vector<std::string> text = lines;
    if (terrains == 2) text.insert(text.begin(), lines[0]);
    WatchedOpen watched;
    open(WriteProject(text), watched);
    const int bakeReports = terrains * kLights;
    ASSERT_EQ(watched.fractions.size(), bakeReports + 1u) << terrains;  // and the open's end
    for (int k = 0; k < bakeReports; ++k)
      EXPECT_NEAR(watched.fractions[k], 0.95 + 0.05 * (k + 1) / bakeReports, 1e-9) << terrains << " " << k;
    EXPECT_EQ(watched.fractions.back(), 1.0);
  }

  // Cancel asked halfway through the rows of the third light's grid corners: the light is
  // given up, and no core begins another row once told.
  const std::string path = WriteProject(lines);
  WatchedOpen full;
  open(path, full);
  const int rows = ELandScape::DefaultGridSize + 1, askLimit = full.asksAt[1] + rows / 2;
  WatchedOpen cancelled(askLimit);
  EXPECT_THROW(open(path, cancelled), WorkCancelled);
  EXPECT_EQ(cancelled.fractions.size(), 2u);
  EXPECT_LE(cancelled.asks - askLimit, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
}
