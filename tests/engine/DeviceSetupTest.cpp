/*
 * Tests InitEngine against a RecordingDevice. A fake host records each loading text and hands back
 * the device it was given, so the test can read back every render state, light and transform call
 * in the order the engine made them. The run with a device checks the full sequence and the camera
 * that InitEngine leaves behind. The run with a null device checks that InitEngine returns after
 * the first text without touching the camera.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DeviceSetup.h"
#include "platform/D3DXMath.h"
#include "platform/RecordingDevice.h"

namespace {
// Stands in for the real host. SetLoadingText appends to texts in call order, and CreateDevice
// returns whatever pointer the host was built with, null included, which is how the early-stop
// test makes device creation fail.
class FakeEngineHost : public EngineHost {
 public:
  explicit FakeEngineHost(GraphicsDevice* device) : device_(device) {}
  void SetLoadingText(const std::string& text) override { texts.push_back(text); }
  GraphicsDevice* CreateDevice() override { return device_; }

  std::vector<std::string> texts;

 private:
  GraphicsDevice* device_;
};
}  // namespace

// Pins FloatToBits as a bit copy, not a numeric cast: 1.0f gives its IEEE 754 pattern 0x3F800000
// rather than 1. The 1.0e8f pattern is the one expected below as the fog end.
TEST(DeviceSetup, FloatToBitsKeepsTheBitPattern) {
  EXPECT_EQ(FloatToBits(0.0f), 0u);
  EXPECT_EQ(FloatToBits(1.0f), 0x3F800000u);
  EXPECT_EQ(FloatToBits(1.0e8f), 0x4CBEBC20u);
}

TEST(DeviceSetup, InitEngineSetsStatesFogLightAndCameraInOrder) {
  RecordingDevice device;
  FakeEngineHost host(&device);
  CameraState camera;
  camera.CamPos = {1, 2, 3};
  camera.CamDir = {0, 0, 1};
  camera.ViewHeight = 5;

  EXPECT_EQ(InitEngine(host, camera), &device);

  EXPECT_EQ(host.texts, (std::vector<std::string>{"Loading...DirectX", "Loading...Lighting", "Loading...QORV",
                                                  "Welcome To QORV"}));

  std::vector<std::pair<uint32_t, uint32_t>> states;
  for (const auto& call : device.CallsOf(DeviceOp::SetRenderState)) states.emplace_back(call.a, call.b);
  // The whole sequence is compared, so reordering, adding or dropping a render state in InitEngine
  // fails here. FOGSTART and FOGEND carry float bit patterns in the DWORD argument: 0 for 0.0f and
  // 0x4CBEBC20 for 1.0e8f, as checked above.
  const std::vector<std::pair<uint32_t, uint32_t>> expected{
      {D3DRS_CULLMODE, D3DCULL_NONE},
      {D3DRS_ZENABLE, 1},
      {D3DRS_LIGHTING, 0},
      {D3DRS_SRCBLEND, D3DBLEND_SRCCOLOR},
      {D3DRS_DESTBLEND, D3DBLEND_DESTCOLOR},
      {D3DRS_FOGENABLE, 1},
      {D3DRS_FOGTABLEMODE, D3DFOG_LINEAR},
      {D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR},
      {D3DRS_RANGEFOGENABLE, 0},
      {D3DRS_FOGSTART, 0},
      {D3DRS_FOGEND, 0x4CBEBC20},
      {D3DRS_FOGCOLOR, 0x00884400},
      {D3DRS_AMBIENT, 0x00202020},
  };
  EXPECT_EQ(states, expected);

  auto lights = device.CallsOf(DeviceOp::SetLight);
  ASSERT_EQ(lights.size(), 1u);
  // The recorded light is compared whole against this one, so InitEngine must leave every field
  // other than type, diffuse and range as a freshly declared D3DLIGHT8 has it.
  D3DLIGHT8 light;
  light.Type = D3DLIGHT_POINT;
  light.Diffuse = {255, 255, 255, 0};
  light.Range = 1000;
  EXPECT_EQ(lights[0].light, light);
  auto enables = device.CallsOf(DeviceOp::LightEnable);
  ASSERT_EQ(enables.size(), 1u);
  // Light index 0 is enabled with TRUE (1).
  EXPECT_EQ(enables[0].a, 0u);
  EXPECT_EQ(enables[0].b, 1u);

  // InitEngine overwrites the caller's camera: its position, normalised direction and height
  // replace the values set above.
  EXPECT_EQ(camera.CamPos, (D3DVECTOR{2800, 440, 13200}));
  EXPECT_EQ(camera.CamDir, VecNormalize({0.6f, 0, -1}));
  EXPECT_EQ(camera.ViewHeight, 80);
  // With no zoom the eye is the pivot, 80 above it.
  EXPECT_EQ(camera.CamEye, camera.CamPos);
  auto transforms = device.CallsOf(DeviceOp::SetTransform);
  ASSERT_EQ(transforms.size(), 2u);
  // The view eye is CamEye raised by ViewHeight (440 + 80 = 520), looking one unit along CamDir
  // with +Y up.
  D3DVECTOR eye{2800, 520, 13200};
  D3DVECTOR at{eye.x + camera.CamDir.x, eye.y + camera.CamDir.y, eye.z + camera.CamDir.z};
  EXPECT_EQ(transforms[0].a, D3DTS_VIEW);
  EXPECT_EQ(transforms[0].matrix, D3DXMatrixLookAtLH(eye, at, {0, 1, 0}));
  EXPECT_EQ(transforms[1].a, D3DTS_PROJECTION);
}

TEST(DeviceSetup, WithoutADeviceInitEngineStopsEarlyAndLeavesTheCamera) {
  FakeEngineHost host(nullptr);
  CameraState camera;
  camera.CamPos = {1, 2, 3};
  camera.ViewHeight = 5;

  EXPECT_EQ(InitEngine(host, camera), nullptr);
  // Only the first loading text appears, so the missing device is caught right after it is
  // requested, before any state is set or the camera is moved.
  EXPECT_EQ(host.texts, std::vector<std::string>{"Loading...DirectX"});
  EXPECT_EQ(camera.CamPos, (D3DVECTOR{1, 2, 3}));
  EXPECT_EQ(camera.ViewHeight, 5);
}
