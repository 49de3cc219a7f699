// Placing and dragging a point light with the mouse: the terrain point under a pixel and the
// drag that keeps the light above it.
#include <gtest/gtest.h>

#include "platform/D3DXMath.h"
#include "terrain/LightPlacement.h"
#include "terrain/LoggingLightsHost.h"
#include "terrain/TerrainFixture.h"

namespace {
// The pixel of a view `size` pixels square at which the frame draws world point P.
std::pair<double, double> PixelOf(const CameraState& camera, const D3DVECTOR& P, int size) {
  const D3DVECTOR eye{camera.CamEye.x, camera.CamEye.y + camera.ViewHeight, camera.CamEye.z};
  const D3DVECTOR at{eye.x + camera.CamDir.x, eye.y + camera.CamDir.y, eye.z + camera.CamDir.z};
  const D3DMATRIX m = D3DXMatrixMultiply(D3DXMatrixLookAtLH(eye, at, {0, 1, 0}),
                                         D3DXMatrixPerspectiveFovLH(3.14159265f / 3, 1, 1, 100000));
  const double x = P.x * m.m[0][0] + P.y * m.m[1][0] + P.z * m.m[2][0] + m.m[3][0];
  const double y = P.x * m.m[0][1] + P.y * m.m[1][1] + P.z * m.m[2][1] + m.m[3][1];
  const double w = P.x * m.m[0][3] + P.y * m.m[1][3] + P.z * m.m[2][3] + m.m[3][3];
  return {(x / w + 1) / 2 * size - 0.5, (1 - y / w) / 2 * size - 0.5};
}
}  // namespace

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
