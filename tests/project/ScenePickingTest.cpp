// What a pixel of the view shows: the nearest object by its triangles, the ground, or the sky;
// and the ground point under a pixel that the view's tools work on.
#include "engine/ViewRay.h"
#include "objects/ObjectPicking.h"
#include "project/ProjectFixture.h"
#include "project/ScenePicking.h"
#include "support/ViewPixel.h"
#include "terrain/TerrainFixture.h"

namespace {
constexpr int Size = 400;

// The pixel at which the frame draws world point P.
std::pair<double, double> PixelOf(const CameraState& camera, const D3DVECTOR& P) {
  return PixelOf(camera, P, Size);
}

}  // namespace

class ScenePickingTest : public ProjectTest {};

TEST_F(ScenePickingTest, APixelShowsTheNearestObjectTheGroundOrTheSky) {
  files_.Write("\\big.vtr", BoxModelText(200, 400));
  files_.Write("\\small.vtr", BoxModelText(30, 60));
  // Flat ground at height 0; a big box, a small one in front of it, and one buried in the ground.
  Load(WriteProject({R"("m","\flat.hmp","\blood ground.bmp")", R"("o","\big.vtr",5000,0,6500,1,0,0)",
                     R"("o","\small.vtr",5000,0,6000,1,0,0)", R"("o","\big.vtr",7200,-900,7200,1,0,0)"}));
  CameraState& camera = scene_.Camera;
  camera.CamEye = {5000, 420, 5000};
  camera.CamDir = VecNormalize({0, -0.5f, 1});

  struct Case {
    const char* what;
    D3DVECTOR at;
    std::optional<int> object;
    bool ground;
  };
  const Case cases[] = {
      {"the small box, in front of the big one", {5000, 30, 5990}, 1, true},
      {"the big box above the small one", {5000, 200, 6310}, 0, true},
      {"the big box beside the small one", {5150, 100, 6310}, 0, true},
      {"bare ground", {4000, 0, 6000}, std::nullopt, true},
      {"ground above a buried box", {6000, 0, 6000}, std::nullopt, true},
      {"sky", {5000, 3000, 60000}, std::nullopt, false},
  };
  ObjectPicker picker;
  for (const Case& c : cases) {
    const auto [x, y] = PixelOf(camera, c.at);
    const PixelTarget target = TargetAtPixel(scene_, picker, x, y, Size, Size);
    EXPECT_EQ(target.Object, c.object) << c.what;
    EXPECT_EQ(target.Ground.has_value(), c.ground) << c.what;
    // Every object answer is the brute force's; the buried box is behind the ground there.
    const ViewRay ray = *RayAtPixel(camera, x, y, Size, Size);
    const auto brute = PickObjectBruteForce(scene_.Objects, ray.Start, ray.End);
    const auto tree = picker.Pick(scene_.Objects, ray.Start, ray.End);
    ASSERT_EQ(brute.has_value(), tree.has_value()) << c.what;
    if (brute) EXPECT_EQ(brute->Index, tree->Index) << c.what;
    if (c.object) EXPECT_EQ(tree->Index, *c.object) << c.what;
  }
  // The buried box lies along that line farther on: only the ground hides it.
  const auto [bx, by] = PixelOf(camera, {6000, 0, 6000});
  const ViewRay ray = *RayAtPixel(camera, bx, by, Size, Size);
  const auto buried = picker.Pick(scene_.Objects, ray.Start, ray.End);
  ASSERT_TRUE(buried);
  EXPECT_EQ(buried->Index, 2);
}

TEST_F(ScenePickingTest, TheGroundUnderAPixelIsWhereTheFrameDrawsIt) {
  LoadTerrain(*scene_.Landscape, std::nullopt,
              WriteBitmap(files_.Folder(), "hills.hmp", HeightPicture(Hills(4))));
  CameraState& camera = scene_.Camera;
  camera.CamEye = {3000, 2500, 2000};
  camera.CamDir = VecNormalize({0.5f, -0.45f, 1});
  ObjectPicker picker;
  int hits = 0;
  for (double px : {10.0, 150.0, 199.5, 333.0}) {
    for (double py : {120.0, 250.0, 390.0}) {
      const std::optional<D3DVECTOR> ground = GroundAtPixel(scene_, px, py, Size, Size);
      ASSERT_TRUE(ground) << px << ", " << py;
      const auto [x, y] = PixelOf(camera, *ground);
      EXPECT_NEAR(x, px, 0.05) << py;
      EXPECT_NEAR(y, py, 0.05) << px;
      // The point lies on the terrain: the ground straight below it is at its height.
      D3DVECTOR below;
      ASSERT_TRUE(scene_.Landscape->RayCollisionDown(*ground, below));
      EXPECT_NEAR(below.y, ground->y, 0.2);
      // The pick that also looks for objects meets the same ground.
      EXPECT_EQ(TargetAtPixel(scene_, picker, px, py, Size, Size).Ground, ground);
      ++hits;
    }
  }
  EXPECT_EQ(hits, 12);
  // Looking up into the sky, and a view with no pixels, find nothing.
  camera.CamDir = VecNormalize({0, 1, 1});
  EXPECT_FALSE(GroundAtPixel(scene_, 200, 200, Size, Size));
  EXPECT_FALSE(GroundAtPixel(scene_, 0, 0, 0, 0));
}
