// Placing and dragging a point light with the mouse: the terrain point under a pixel and the
// drag that keeps the light above it.
#include <gtest/gtest.h>

#include "support/ViewPixel.h"
#include "terrain/LightPlacement.h"
#include "terrain/LoggingLightsHost.h"
#include "terrain/TerrainFixture.h"

TEST(LightPlacement, ThePointUnderAPixelIsWhereTheFrameDrawsIt) {
  TerrainFixture t;
  t.Load(Hills(4));
  CameraState camera;
  camera.CamEye = {3000, 2500, 2000};
  camera.CamDir = VecNormalize({0.5f, -0.45f, 1});
  constexpr int Size = 400;
  int hits = 0;
  for (double px : {10.0, 150.0, 199.5, 333.0}) {
    for (double py : {120.0, 250.0, 390.0}) {
      const std::optional<D3DVECTOR> ground = TerrainPointAtPixel(t.land, camera, px, py, Size, Size);
      ASSERT_TRUE(ground) << px << ", " << py;
      const auto [x, y] = PixelOf(camera, *ground, Size);
      EXPECT_NEAR(x, px, 0.05) << py;
      EXPECT_NEAR(y, py, 0.05) << px;
      // The point lies on the terrain: the ground straight below it is at its height.
      D3DVECTOR below;
      ASSERT_TRUE(t.land.RayCollisionDown(*ground, below));
      EXPECT_NEAR(below.y, ground->y, 0.2);
      ++hits;
    }
  }
  EXPECT_EQ(hits, 12);
  // Looking up into the sky, and a view with no pixels, find nothing.
  camera.CamDir = VecNormalize({0, 1, 1});
  EXPECT_FALSE(TerrainPointAtPixel(t.land, camera, 200, 200, Size, Size));
  EXPECT_FALSE(TerrainPointAtPixel(t.land, camera, 0, 0, 0, 0));
}

TEST(LightPlacement, ADragMovesOnlyAPointLightAboveTheGroundUnderTheMouse) {
  TerrainFixture t;
  t.Load([](int, int) { return 0; });
  LoggingLightsHost host(t.land);
  host.AddLight({.R = 50, .G = 50, .B = 50, .Kind = AmbientLight});
  host.AddLight({.Position = {100, 100, 100}, .R = 200, .G = 200, .B = 200, .Kind = PointLight});
  host.log.clear();
  LightDrag drag(host);

  EXPECT_FALSE(drag.Press(0, D3DVECTOR{500, 0, 500}, 300));  // an ambient light has no place
  EXPECT_FALSE(drag.Press(1, std::nullopt, 300));            // a click beside the terrain
  EXPECT_FALSE(drag.Press(2, D3DVECTOR{500, 0, 500}, 300));  // no such light
  EXPECT_TRUE(host.log.empty());

  ASSERT_TRUE(drag.Press(1, D3DVECTOR{500, 0, 700}, 300));
  EXPECT_EQ(host.Lights()[1].Position, (D3DVECTOR{500, 300, 700}));
  drag.Move(std::nullopt);
  drag.Move(D3DVECTOR{900, 12, 400});
  EXPECT_EQ(host.Lights()[1].Position, (D3DVECTOR{900, 312, 400}));
  drag.Release();
  drag.Move(D3DVECTOR{1, 1, 1});
  drag.Release();
  EXPECT_EQ(host.log, (std::vector<std::string>{"begin drag 1", "drag 1", "drag 1", "end drag"}));
  EXPECT_FALSE(drag.Dragging());
}
