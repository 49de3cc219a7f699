// What the banner says while the editor starts and adds models.
#include "EditorFixture.h"

class BannerTest : public EditorCoreTest {};

TEST_F(BannerTest, StartUpTellsEachStepAndTheDefaultProjectsObjects) {
  using Texts = std::vector<std::string>;
  // The five banners of engine start-up in order, with Loading...QORV shown twice.
  const Texts engine = {"Loading...QORV", "Loading...DirectX", "Loading...Lighting", "Loading...QORV",
                        "Welcome To QORV"};
  Start();
  EXPECT_EQ(view.banners.back(), "Welcome To QORV");  // a default project without objects

  // With an object in the default project, start-up adds Loading...Objects after those five.
  files.Write("\\default.qorv",
              "\"m\",\"\\default.hmp\",\"\\blood ground.bmp\"\r\n"
              "\"o\",\"\\models\\box.vtr\",1000,200,1000,1,0,0\r\n");
  view.banners.clear();
  Start();
  Texts expected = engine;
  expected.push_back("Loading...Objects");
  ASSERT_GE(view.banners.size(), expected.size());
  // The first six banners must match; more may follow before the last one.
  EXPECT_EQ(Texts(view.banners.begin(), view.banners.begin() + 6), expected);
  EXPECT_EQ(view.banners.back(), "File Open Complete");
}
