// The renderer follows the document: what changed is uploaded, and only that.
#include <gtest/gtest.h>

#include "objects/EObject.h"
#include "platform/RecordingDevice.h"
#include "project/ProjectFile.h"
#include "project/ProjectFixture.h"
#include "project/Scene.h"
#include "render/SceneRenderer.h"
#include "terrain/ELandScape.h"
#include "terrain/TerrainLoad.h"

namespace {
class SceneRendererTest : public ProjectTest {
 protected:
  SceneRendererTest() {
    files_.WriteHeightmap("\\valley.hmp", 10);
    files_.WriteModel("\\models\\box.vtr", "Box", 3);
    Load(WriteProject({"\"m\",\"\\valley.hmp\",\"\\blood ground.bmp\"",
                       "\"o\",\"\\models\\box.vtr\",1000,200,1000,1,0,0",
                       "\"o\",\"\\models\\box.vtr\",2000,200,2000,0,0,1"}));
    renderer_.Sync(scene_);
    device_.ClearCalls();
  }
  std::vector<DeviceCall> Writes() const { return device_.CallsOf(DeviceOp::WriteVertexBuffer); }

  RecordingDevice device_;
  SceneRenderer renderer_{device_};
};
}  // namespace

TEST_F(SceneRendererTest, NothingChangedUploadsNothing) {
  renderer_.Sync(scene_);
  EXPECT_TRUE(device_.Calls().empty());
}

// One object moved: its own three triangles are rewritten in the batch both objects share.
TEST_F(SceneRendererTest, AnObjectsChangeRewritesOnlyItsSlice) {
  ASSERT_EQ(renderer_.Objects().Batches().size(), 1u);
  scene_.Object(2).MoveNColor(5, 0, 0);
  renderer_.Sync(scene_);
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].a, 3u * 72);  // after the first object's three triangles
  EXPECT_EQ(writes[0].b, 3u * 72);
  EXPECT_TRUE(device_.CallsOf(DeviceOp::CreateVertexBuffer).empty());
  const auto drawn = renderer_.Objects().Batches()[0].vertices;
  EXPECT_EQ(drawn[9], scene_.Object(2).Triangle(1).World[0]);
}

// An object added or taken out: the batches are built anew, reusing the texture.
TEST_F(SceneRendererTest, AnObjectLeavingBuildsTheBatchesAnew) {
  auto held = std::move(scene_.Objects.front());
  scene_.Objects.erase(scene_.Objects.begin());
  renderer_.Sync(scene_);
  EXPECT_EQ(device_.CallsOf(DeviceOp::CreateVertexBuffer).size(), 1u);
  EXPECT_TRUE(device_.CallsOf(DeviceOp::CreateTexture).empty());
  EXPECT_EQ(renderer_.Objects().Batches()[0].buffer->Length(), 3u * 72);
}

// The terrain relit writes its vertex list into the same buffer; a new heightmap makes a new one.
TEST_F(SceneRendererTest, TheTerrainFollowsItsChanges) {
  scene_.Landscape->SetLighting({{.R = 90, .G = 90, .B = 90, .Kind = AmbientLight}}, true);
  renderer_.Sync(scene_);
  ASSERT_EQ(Writes().size(), 1u);
  EXPECT_EQ(Writes()[0].a, 0u);
  EXPECT_EQ(Writes()[0].b, 37448u * 24);
  EXPECT_TRUE(device_.CallsOf(DeviceOp::CreateVertexBuffer).empty());

  device_.ClearCalls();
  LoadTerrain(*scene_.Landscape, std::nullopt, "\\valley.hmp");
  renderer_.Sync(scene_);
  EXPECT_EQ(device_.CallsOf(DeviceOp::CreateVertexBuffer).size(), 1u);
  EXPECT_TRUE(device_.CallsOf(DeviceOp::CreateTexture).empty());  // the texture was kept
}

// A project opened afresh (a new terrain and new objects) is uploaded whole.
TEST_F(SceneRendererTest, AnotherProjectIsUploadedWhole) {
  Scene other;
  LoadProject(other, files_.Full("\\p.qorv"));
  renderer_.Sync(other);
  EXPECT_EQ(device_.CallsOf(DeviceOp::CreateVertexBuffer).size(), 2u);  // terrain and one batch
  EXPECT_EQ(device_.CallsOf(DeviceOp::CreateTexture).size(), 2u);
}
