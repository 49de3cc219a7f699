// The terrain drawn by the OpenGL device and read back. Skipped where no OpenGL 3.3 context
// can be made (no display).
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <numbers>

#include "platform/D3DXMath.h"
#include "platform/GLDevice.h"
#include "terrain/TerrainFixture.h"
#include "terrain/TerrainLoad.h"

namespace {
constexpr int Size = 128;

// Pixel position of a world point: x right, y down, as ReadPixels gives them.
QPointF Project(const D3DMATRIX& viewProjection, float x, float y, float z) {
  const auto& m = viewProjection.m;
  const float cx = x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0];
  const float cy = x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1];
  const float cw = x * m[0][3] + y * m[1][3] + z * m[2][3] + m[3][3];
  return {(cx / cw + 1) / 2 * Size, (1 - cy / cw) / 2 * Size};
}
}  // namespace

TEST(TerrainGL, AMarkedFaceIsDrawnRedWhereItProjects) {
  std::string whyNot;
  auto gl = GLDevice::CreateOffscreen(Size, &whyNot);
  if (!gl) QORV_SKIP() << "no OpenGL 3.3: " << whyNot;
  TempFolder folder;
  ProgramFolderOverride home(folder.Path());
  ELandScape land;
  TerrainRenderer renderer(*gl);
  LoadTerrain(land, std::nullopt,
              WriteBitmap(folder, "level.hmp", HeightPicture([](int, int) { return 0; })));
  land.SelectFace(40, 39);  // face (39, 40): X 11400..11700, Z 11700..12000

  // Looking straight down on the face from 2000 above, slightly off its centre.
  const D3DMATRIX view = D3DXMatrixLookAtLH({11600, 2000, 11800}, {11600, 0, 11800}, {0, 0, 1});
  const D3DMATRIX projection = D3DXMatrixPerspectiveFovLH(std::numbers::pi_v<float> / 3, 1, 1, 10000);
  gl->SetTransform(D3DTS_VIEW, view);
  gl->SetTransform(D3DTS_PROJECTION, projection);
  gl->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
  gl->BeginScene();
  renderer.Sync(land);
  renderer.Draw();
  gl->EndScene();
  gl->Present();
  const QImage image = gl->ReadPixels();

  const D3DMATRIX viewProjection = D3DXMatrixMultiply(view, projection);
  const QPointF a = Project(viewProjection, 11400, 0, 11700), b = Project(viewProjection, 11700, 0, 12000);
  const QRectF face = QRectF(a, b).normalized();
  ASSERT_GT(face.width(), 10);  // the face covers a good patch of the picture
  int red = 0, white = 0;
  for (int y = 0; y < Size; ++y) {
    for (int x = 0; x < Size; ++x) {
      const QPointF centre(x + 0.5, y + 0.5);
      const QRgb pixel = image.pixel(x, y);
      if (face.adjusted(1, 1, -1, -1).contains(centre)) {
        EXPECT_EQ(pixel, qRgb(255, 0, 0)) << x << "," << y;
        ++red;
      } else if (!face.adjusted(-1, -1, 1, 1).contains(centre)) {
        EXPECT_EQ(pixel, qRgb(255, 255, 255)) << x << "," << y;
        ++white;
      }
    }
  }
  EXPECT_GT(red, 50);
  EXPECT_GT(white, Size * Size / 2);
}
