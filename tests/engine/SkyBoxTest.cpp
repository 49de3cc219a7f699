/*
 * Tests ESkyBox against a RecordingDevice: Init builds one vertex buffer and one texture from a
 * BMP, Update rewrites the buffer moved to the camera, and Render binds the buffer and draws it.
 * Before each test the fixture writes a real 8×8 blue BMP into a temporary folder so texture
 * loading succeeds. Uploaded reads the vertices back from the latest WriteVertexBuffer call, so
 * Init or Update must have run first.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "engine/ESkyBox.h"
#include "platform/FileError.h"
#include "platform/RecordingDevice.h"
#include "support/TestSupport.h"

namespace {
struct SkyBoxFixture : testing::Test {
  SkyBoxFixture() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.save(QString::fromStdString(texturePath), "BMP");
  }

  // The vertices as the device last received them.
  std::span<const LitVertex> Uploaded() const {
    // back() on an empty call list is undefined, so call this only after at least one buffer
    // write.
    auto writes = device.CallsOf(DeviceOp::WriteVertexBuffer);
    return writes.back().buffer->Vertices();
  }

  TempFolder folder;
  // Member order matters: folder must be constructed before texturePath uses it, and device and
  // camera before sky takes them.
  std::string texturePath = folder.File("sky.bmp");
  RecordingDevice device;
  CameraState camera;
  ESkyBox sky{device, camera};
};

D3DVECTOR Position(const LitVertex& v) { return {v.x, v.y, v.z}; }
}  // namespace

TEST_F(SkyBoxFixture, InitBuildsTheBoxInOneBufferWithOneTexture) {
  sky.Init(texturePath);

  auto creates = device.CallsOf(DeviceOp::CreateVertexBuffer);
  ASSERT_EQ(creates.size(), 1u);
  // 30 vertices of 24 bytes each, the stride Render passes, give 720.
  EXPECT_EQ(creates[0].a, 720u);
  EXPECT_EQ(creates[0].c, D3DFVF_LITVERTEX);
  ASSERT_EQ(device.CallsOf(DeviceOp::CreateTexture).size(), 1u);
  EXPECT_EQ(device.CallsOf(DeviceOp::CreateTexture)[0].texture->Path(), texturePath);

  auto v = Uploaded();
  // 30 vertices make 10 triangles: 2 for the ceiling and 8 for the four walls, two each.
  ASSERT_EQ(v.size(), 30u);
  for (const LitVertex& vertex : v) EXPECT_EQ(vertex.color, 0x00C8C8C8u);
  // Ceiling C1 C2 C3, the first wall A B D, and the last vertex B.
  EXPECT_EQ(v[0], (LitVertex{-20500, 4300, -20500, 0x00C8C8C8, 0.01f, 0.01f}));
  EXPECT_EQ(v[1], (LitVertex{20500, 4300, -20500, 0x00C8C8C8, 0.49f, 0.01f}));
  EXPECT_EQ(v[2], (LitVertex{20500, 4300, 20500, 0x00C8C8C8, 0.49f, 0.99f}));
  EXPECT_EQ(v[5], (LitVertex{-20500, 4300, 20500, 0x00C8C8C8, 0.01f, 0.99f}));
  // The walls stand at ±20000, inside the ceiling's ±20500 square, and run from 5000 down to
  // −10000, past the ceiling's 4300. Their texture u spans 0.51 to 0.9, while the ceiling uses
  // 0.01 to 0.49.
  EXPECT_EQ(v[6], (LitVertex{-20000, 5000, -20000, 0x00C8C8C8, 0.51f, 0}));
  EXPECT_EQ(v[8], (LitVertex{20000, -10000, -20000, 0x00C8C8C8, 0.9f, 1}));
  EXPECT_EQ(v[14], (LitVertex{20000, -10000, 20000, 0x00C8C8C8, 0.51f, 1}));
  EXPECT_EQ(v[23], (LitVertex{-20000, -10000, 20000, 0x00C8C8C8, 0.9f, 1}));
  EXPECT_EQ(v[29], (LitVertex{-20000, -10000, -20000, 0x00C8C8C8, 0.51f, 1}));
}

TEST_F(SkyBoxFixture, FollowsTheCameraPivotFromTheOrigin) {
  sky.Init(texturePath);
  sky.Update();  // camera at (2800, 440, 13200)
  // Update adds CamPos to the built positions: (−20500,4300,−20500) + (2800,440,13200) =
  // (−17700,4740,−7300).
  EXPECT_EQ(Position(Uploaded()[0]), (D3DVECTOR{-17700, 4740, -7300}));

  auto once = std::vector<LitVertex>(Uploaded().begin(), Uploaded().end());
  sky.Update();
  EXPECT_EQ(std::vector<LitVertex>(Uploaded().begin(), Uploaded().end()), once) << "no movement, no change";

  camera.CamPos = {2900, 440, 13000};
  sky.Update();
  // The offset is applied to the built box each time and does not accumulate: −20500 + 2900 =
  // −17600 and −20500 + 13000 = −7500.
  EXPECT_EQ(Position(Uploaded()[0]), (D3DVECTOR{-17600, 4740, -7500}));
  EXPECT_EQ(Uploaded()[0].tu, 0.01f) << "texture coordinates do not move";
}

TEST_F(SkyBoxFixture, RenderDrawsTenTrianglesFromItsBufferAndTexture) {
  sky.Init(texturePath);
  const VertexBuffer* buffer = device.CallsOf(DeviceOp::CreateVertexBuffer)[0].buffer;
  // Clearing the log leaves only Render's own calls to inspect.
  device.ClearCalls();
  sky.Render();

  const auto& calls = device.Calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].op, DeviceOp::SetStreamSource);
  EXPECT_EQ(calls[0].b, 24u);
  EXPECT_EQ(calls[0].buffer, buffer);
  EXPECT_EQ(calls[1].op, DeviceOp::SetVertexShader);
  EXPECT_EQ(calls[1].a, D3DFVF_LITVERTEX);
  EXPECT_EQ(calls[2].op, DeviceOp::SetTexture);
  EXPECT_NE(calls[2].texture, nullptr);
  EXPECT_EQ(calls[3].op, DeviceOp::DrawPrimitive);
  EXPECT_EQ(calls[3].a, D3DPT_TRIANGLELIST);
  EXPECT_EQ(calls[3].b, 0u);
  // 10 triangles, starting at vertex 0.
  EXPECT_EQ(calls[3].c, 10u);
}

TEST_F(SkyBoxFixture, AnUnreadableTextureIsAFileErrorAndUninitialisedUseIsRefused) {
  // A failed Init leaves the box unusable, so Update and Render then throw logic_error instead of
  // using it.
  EXPECT_THROW(sky.Init(folder.File("missing.bmp")), FileError);
  EXPECT_THROW(sky.Update(), std::logic_error);
  EXPECT_THROW(sky.Render(), std::logic_error);
}
