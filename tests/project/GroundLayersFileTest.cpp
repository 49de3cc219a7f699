#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "project/GroundLayerBuild.h"
#include "project/ProjectFixture.h"
#include "terrain/WeightMapFile.h"

namespace {
class GroundLayersFileTest : public ProjectTest {
 protected:
  // An 81 x 81 grey weight map whose pixel (x, y) holds (x + y) % 100, and one pixel 250.
  std::string WriteWeights(const std::string& stored) {
    QImage picture(81, 81, QImage::Format_Grayscale8);
    for (int y = 0; y < 81; ++y)
      for (int x = 0; x < 81; ++x)
        picture.setPixelColor(x, y, QColor((x + y) % 100, (x + y) % 100, (x + y) % 100));
    picture.setPixelColor(7, 3, QColor(250, 250, 250));
    files_.Write(stored, "");
    EXPECT_TRUE(picture.save(QString::fromStdString(files_.Full(stored)), "PNG"));
    return stored;
  }

  std::vector<std::string> Problems(const std::string& path) {
    std::vector<std::string> listed;
    for (const FileError& e : LoadProject(scene_, path)) listed.push_back(e.what());
    return listed;
  }
};
}  // namespace

TEST_F(GroundLayersFileTest, LayersReadSaveBesideTheProjectAndReadBack) {
  WriteWeights("\\maps\\grass.png");
  // A colour picture of another size: its grey levels, resampled.
  QImage colour(9, 9, QImage::Format_RGB32);
  colour.fill(qRgb(40, 40, 40));
  files_.Write("\\maps\\rock.png", "");
  ASSERT_TRUE(colour.save(QString::fromStdString(files_.Full("\\maps\\rock.png")), "PNG"));
  files_.WriteTexture("\\textures\\grass.bmp");
  files_.WriteTexture("\\textures\\rock.bmp");
  const std::string path =
      WriteProject({"\"m\",\"\\flat.hmp\",\"\\blood ground.bmp\"",
                    "\"t\",\"\\textures\\grass.bmp\",\"\\maps\\grass.png\",4",
                    "\"t\",\"\\textures\\rock.bmp\",\"\\maps\\rock.png\",.5", "\"a\",\"Painted\""},
                   "valley.qorv");
  EXPECT_EQ(Problems(path), std::vector<std::string>{});
  ASSERT_EQ(scene_.Ground.size(), 2u);
  EXPECT_EQ(scene_.Ground[0].texture, "\\textures\\grass.bmp");
  EXPECT_EQ(scene_.Ground[0].tiling, 4);
  EXPECT_EQ(scene_.Ground[1].tiling, 0.5f);
  // Pixel (x, y) is sample (row y, column x); (7, 3) holds 250 + 40 > 255, scaled down to fit.
  EXPECT_EQ(scene_.Ground[0].weights[WeightIndex(5, 20)], 25);
  EXPECT_EQ(scene_.Ground[1].weights[WeightIndex(5, 20)], 40);
  EXPECT_LE(scene_.Ground[0].weights[WeightIndex(3, 7)] + scene_.Ground[1].weights[WeightIndex(3, 7)], 255);
  EXPECT_GT(scene_.Ground[0].weights[WeightIndex(3, 7)], 200);
  EXPECT_TRUE(WeightsValid(scene_.Ground));

  // Save writes the maps beside the project, named after it, and records them in layer order.
  const std::string saved = files_.Full("\\out\\level.qorv");
  files_.Write("\\out\\keep", "");
  ::WriteProject(scene_, "Painted", saved);
  const std::string text = ReadWholeFile(saved);
  EXPECT_NE(text.find("\"m\",\"\\flat.hmp\",\"\\blood ground.bmp\"\r\n"
                      "\"t\",\"\\textures\\grass.bmp\",\"\\out\\level_layer1.png\",4\r\n"
                      "\"t\",\"\\textures\\rock.bmp\",\"\\out\\level_layer2.png\",.5\r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(ReadWeightMap(files_.Full("\\out\\level_layer1.png")), scene_.Ground[0].weights);
  Scene again;
  EXPECT_TRUE(LoadProject(again, saved).empty());
  EXPECT_EQ(again.Ground, scene_.Ground);

  // Nothing is written when the project cannot be: a name with a double quote.
  const std::string refused = files_.Full("\\other\\x.qorv");
  files_.Write("\\other\\keep", "");
  EXPECT_THROW(::WriteProject(scene_, "a\"b", refused), FileError);
  EXPECT_FALSE(std::filesystem::exists(files_.Full("\\other\\x_layer1.png")));
}

TEST_F(GroundLayersFileTest, BrokenLayersOpenWithTheirProblemsListed) {
  files_.Write("\\maps\\cut.png", WeightMapPng(WeightMap(81 * 81, 9)).substr(0, 60));
  WriteWeights("\\maps\\good.png");
  std::vector<std::string> lines = {
      "\"m\",\"\\flat.hmp\",\"\\blood ground.bmp\"", "\"t\",\"\\blood ground.bmp\",\"\\maps\\missing.png\",1",
      "\"t\",\"\\blood ground.bmp\",\"\\maps\\cut.png\",1", "\"t\",\"\\nowhere.bmp\",\"\\maps\\good.png\",0"};
  for (int k = 0; k < 13; ++k) lines.push_back("\"t\",\"\\blood ground.bmp\",\"\\maps\\good.png\",1");
  const std::string path = WriteProject(lines);
  const std::vector<std::string> listed = Problems(path);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {":2: cannot load the weight map \"\\maps\\missing.png\": ",
       "the layer's weight is 0 until it is fixed"},
      {":3: cannot load the weight map \"\\maps\\cut.png\": ", "cut.png"},
      {":4: the ground layer \"\\nowhere.bmp\" has the tiling 0", "taken as 1"},
      {":4: cannot load the ground layer's picture \"\\nowhere.bmp\": ", "drawn grey"},
      {":17: cannot load the ground layer", "at most 15 layers"},
  };
  ASSERT_EQ(listed.size(), expected.size()) << testing::PrintToString(listed);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(listed[i].rfind(path + expected[i].first, 0), 0u) << listed[i];
    EXPECT_NE(listed[i].find(expected[i].second), std::string::npos) << listed[i];
  }
  ASSERT_EQ(scene_.Ground.size(), 15u);
  EXPECT_EQ(scene_.Ground[0].weights, WeightMap(81 * 81, 0));
  EXPECT_EQ(scene_.Ground[1].weights, WeightMap(81 * 81, 0));
  EXPECT_EQ(scene_.Ground[2].tiling, 1);
  EXPECT_TRUE(WeightsValid(scene_.Ground));
  // A project without layers opens without any.
  Load(WriteProject({"\"m\",\"\\flat.hmp\",\"\\blood ground.bmp\""}, "plain.qorv"));
  EXPECT_TRUE(scene_.Ground.empty());
}

// A layer removed since the last Save leaves no weight map behind after the next; Save removes
// only the maps it wrote for this project, and only once the save is whole.
TEST_F(GroundLayersFileTest, SaveRemovesTheWeightMapsOfRemovedLayers) {
  for (int k = 1; k <= 3; ++k) {
    scene_.Ground.push_back(GroundLayer{"\\blood ground.bmp"});
    scene_.Ground.back().weights.assign(81 * 81, static_cast<uint8_t>(20 * k));
  }
  const std::string project = files_.Full("\\out\\level.qorv");
  const auto map = [&](const std::string& name) { return files_.Full("\\out\\" + name); };
  files_.Write("\\out\\level_layer4.png", "the user's");     // never named by the project
  files_.Write("\\out\\other_layer3.png", "another's");      // another project's
  files_.Write("\\out\\level.qorv.bak", "the user's copy");  // not a weight map
  ::WriteProject(scene_, "Level", project);
  // The project file another Save As wrote names its own maps: they are that project's.
  ::WriteProject(scene_, "Level", files_.Full("\\out\\copy.qorv"));

  // The middle layer goes; the last one's map now holds the layer above it.
  scene_.Ground.erase(scene_.Ground.begin() + 1);
  ::WriteProject(scene_, "Level", project);
  EXPECT_FALSE(std::filesystem::exists(map("level_layer3.png")));
  EXPECT_EQ(ReadWeightMap(map("level_layer2.png")), scene_.Ground[1].weights);
  for (const char* kept : {"level_layer4.png", "other_layer3.png", "level.qorv.bak", "copy_layer3.png"})
    EXPECT_TRUE(std::filesystem::exists(map(kept))) << kept;

  // A save that fails (the first map cannot be written over a folder) removes nothing.
  std::filesystem::remove(map("level_layer1.png"));
  std::filesystem::create_directory(map("level_layer1.png"));
  const std::string before = ReadWholeFile(project);
  while (scene_.Ground.size() > 1) scene_.Ground.erase(scene_.Ground.begin() + 1);
  EXPECT_THROW(::WriteProject(scene_, "Level", project), FileError);
  EXPECT_EQ(ReadWholeFile(project), before);
  EXPECT_EQ(ReadWeightMap(map("level_layer2.png")), WeightMap(81 * 81, 60));

  // Once it can be saved, no layers leave no maps; the others' files stay.
  std::filesystem::remove(map("level_layer1.png"));
  scene_.Ground.clear();
  ::WriteProject(scene_, "Level", project);
  for (const char* gone : {"level_layer1.png", "level_layer2.png"})
    EXPECT_FALSE(std::filesystem::exists(map(gone))) << gone;
  for (const char* kept : {"level_layer4.png", "other_layer3.png", "level.qorv.bak", "copy_layer3.png"})
    EXPECT_TRUE(std::filesystem::exists(map(kept))) << kept;
}
