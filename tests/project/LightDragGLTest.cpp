// A point light dragged over the terrain in the 3D view, drawn by the OpenGL device and read
// back: the shadow follows the light. Skipped where no OpenGL 3.3 context can be made.
#include <gtest/gtest.h>

#include <QImage>

#include "engine/FrameRender.h"
#include "platform/GLDevice.h"
#include "project/Scene.h"
#include "project/ScenePicking.h"
#include "terrain/LightPlacement.h"
#include "terrain/TerrainFixture.h"
#include "terrain/TerrainLoad.h"

namespace {
constexpr int Size = 128;

QImage Draw(GLDevice& gl, CameraState& camera, ELandScape& land) {
  TerrainRenderer renderer(gl);
  RenderFrame(gl, camera, [&](GraphicsDevice&) {
    renderer.Sync(land);
    renderer.Draw();
  });
  return gl.ReadPixels();
}
}  // namespace

TEST(LightDragGL, AShadedPatchBecomesLitWhenTheLightIsDraggedPastTheRidge) {
  std::string whyNot;
  auto gl = GLDevice::CreateOffscreen(Size, &whyNot);
  if (!gl) QORV_SKIP() << "no OpenGL 3.3: " << whyNot;
  TempFolder folder;
  ProgramFolderOverride home(folder.Path());
  Scene scene;
  ELandScape& land = *scene.Landscape;
  // A wall 3060 high across the terrain at X = 12000, the rest level.
  LoadTerrain(land, std::nullopt,
              WriteBitmap(folder, "ridge.hmp", HeightPicture([](int, int y) { return y == 40 ? 255 : 0; })));
  DirectLightsHost lights(land);
  lights.AddLight({.Position = {6000, 1000, 11850}, .R = 200, .G = 200, .B = 200, .Kind = PointLight});
  lights.SetUseShadows(true);

  // Looking down on the level ground behind the wall, as the light sees it: in shadow.
  CameraState& camera = scene.Camera;
  camera.CamPos = {16000, 3000, 11850};
  camera.CamDir = VecNormalize({0.2f, -1, 0.01f});
  QImage picture = Draw(*gl, camera, land);
  EXPECT_NEAR(qRed(picture.pixel(Size / 2, Size / 2)), 10, 2);  // 20 / 2

  // Press where the view shows ground farther back, drag a little, release: the light now
  // stands on this side of the wall, 1000 above the ground.
  LightDrag drag(lights);
  ASSERT_TRUE(drag.Press(0, GroundAtPixel(scene, Size / 2, 10, Size, Size), 1000));
  drag.Move(GroundAtPixel(scene, Size / 2 + 8, 12, Size, Size));
  drag.Release();
  EXPECT_GT(lights.Lights()[0].Position.x, 13000);
  EXPECT_NEAR(lights.Lights()[0].Position.y, 1000, 1);
  picture = Draw(*gl, camera, land);
  EXPECT_NEAR(qRed(picture.pixel(Size / 2, Size / 2)), 110, 2);  // (20 + 200) / 2
}
