// What the banner says while the editor starts and adds models.
#include "EditorFixture.h"
#include "engine/VectorMath.h"
#include "objects/EObject.h"
#include "platform/BackgroundTask.h"

class BannerTest : public EditorCoreTest {};

TEST_F(BannerTest, StartUpTellsEachStepAndTheDefaultProjectsObjects) {
  using Texts = std::vector<std::string>;
  const Texts engine = {"Loading...QORV", "Loading...DirectX", "Loading...Lighting", "Loading...QORV",
                        "Welcome To QORV"};
  Start();
  EXPECT_EQ(view.banners.back(), "Welcome To QORV");  // a default project without objects

  files.Write("\\default.qorv",
              "\"m\",\"\\default.hmp\",\"\\blood ground.bmp\"\r\n"
              "\"o\",\"\\models\\box.vtr\",1000,200,1000,1,0,0\r\n");
  view.banners.clear();
  Start();
  Texts expected = engine;
  expected.push_back("Loading...Objects");
  ASSERT_GE(view.banners.size(), expected.size());
  EXPECT_EQ(Texts(view.banners.begin(), view.banners.begin() + 6), expected);
  EXPECT_EQ(view.banners.back(), "File Open Complete");
}

// Add Object reads the model on the worker: the document takes the object only once the read
// has succeeded, placed where the camera was when it was asked; a cancelled read adds nothing and
// a model that cannot be read is said once.
TEST_F(BannerTest, AddObjectReadsTheModelOnTheWorkerAndAddsOnlyWhatWasRead) {
  Editor& e = Start();
  CameraState& camera = scene().Camera;
  camera.CamPos = {100, 50, 200};
  camera.ViewHeight = 80;
  camera.CamDir = VecNormalize({0, -0.5f, 1});
  const D3DVECTOR heading = camera.CamDir;
  const std::string model = files.Full("\\models\\box.vtr");

  e.Work().SetReportHook([](int) { return true; });
  e.AddObjectFrom(model);
  EXPECT_TRUE(e.Busy());
  EXPECT_FALSE(e.WaitForWork());
  EXPECT_EQ(scene().ObjectCount(), 0);
  EXPECT_EQ(e.History().count(), 0);
  EXPECT_EQ(camera.CamDir, heading);
  e.Work().SetReportHook({});

  const std::string broken = files.Write("\\broken.vtr", "\"A\",\"Broken\"\r\n\"T\",1,2\r\n");
  e.AddObjectFrom(broken);
  EXPECT_FALSE(e.WaitForWork());
  EXPECT_EQ(scene().ObjectCount(), 0);
  EXPECT_EQ(e.History().count(), 0);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_NE(dialogs.Messages()[0].find("broken.vtr"), std::string::npos);
  EXPECT_EQ(view.banner, "Could not open \"broken.vtr\"");

  e.AddObjectFrom(model);
  camera.CamPos = {900, 900, 900};  // flying on while the model is read
  ASSERT_TRUE(e.WaitForWork());
  ASSERT_EQ(scene().ObjectCount(), 1);
  EXPECT_EQ(scene().Object(1).Position().x, 100);
  EXPECT_EQ(scene().Object(1).Position().y, 130);
  EXPECT_EQ(scene().Object(1).Position().z, 200);
  EXPECT_EQ(camera.CamDir.y, 0);  // placing levels the view
  EXPECT_EQ(e.History().undoText().toStdString(), "Add Object");
  EXPECT_EQ(view.banner, "File Open Complete");
  EXPECT_EQ(dialogs.Messages().size(), 1u);
}
