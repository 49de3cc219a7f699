/*
 * Tests RenderFrame's fixed call sequence on a RecordingDevice and how it derives the eye from the
 * camera. RenderFrame sets view and projection, clears, begins the scene and sets seven
 * texture-stage states on stage 0. It then hands the device to the caller's scene callback, so the
 * callback's own draws land between those states and EndScene and Present.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "engine/FrameRender.h"
#include "platform/D3DXMath.h"
#include "platform/RecordingDevice.h"

TEST(FrameRender, DrawsTheSceneBetweenStageStatesAndPresent) {
  RecordingDevice device;
  CameraState camera;
  bool drew = false;
  size_t callsBeforeScene = 0;
  RenderFrame(device, camera, [&](GraphicsDevice& d) {
    EXPECT_EQ(&d, &device);
    drew = true;
    // Taking the call count inside the callback proves that everything counted ran before the
    // scene: 2 transforms + Clear + BeginScene + 7 stage states = 11.
    callsBeforeScene = device.Calls().size();
    d.DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1);
  });
  ASSERT_TRUE(drew);

  const auto& calls = device.Calls();
  std::vector<DeviceOp> ops;
  for (const auto& call : calls) ops.push_back(call.op);
  using enum DeviceOp;
  const std::vector<DeviceOp> expected{SetTransform,
                                       SetTransform,
                                       Clear,
                                       BeginScene,
                                       SetTextureStageState,
                                       SetTextureStageState,
                                       SetTextureStageState,
                                       SetTextureStageState,
                                       SetTextureStageState,
                                       SetTextureStageState,
                                       SetTextureStageState,
                                       DrawPrimitive,
                                       EndScene,
                                       Present};
  EXPECT_EQ(ops, expected);
  EXPECT_EQ(callsBeforeScene, 11u);

  // Clear gets the target and depth flags in a, zero in b and c, and depth 1.0 in z.
  EXPECT_EQ(calls[2].a, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
  EXPECT_EQ(calls[2].b, 0u);
  EXPECT_EQ(calls[2].z, 1.0f);
  EXPECT_EQ(calls[2].c, 0u);

  const uint32_t stageStates[7][2] = {{D3DTSS_COLOROP, D3DTOP_MODULATE},  {D3DTSS_COLORARG1, D3DTA_TEXTURE},
                                      {D3DTSS_COLORARG2, D3DTA_DIFFUSE},  {D3DTSS_ALPHAOP, D3DTOP_DISABLE},
                                      {D3DTSS_MINFILTER, D3DTEXF_LINEAR}, {D3DTSS_MIPFILTER, D3DTEXF_LINEAR},
                                      {D3DTSS_MAGFILTER, D3DTEXF_LINEAR}};
  // Stage states start at index 4, after the two transforms, Clear and BeginScene, and every one
  // targets stage 0.
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(calls[4 + i].a, 0u);
    EXPECT_EQ(calls[4 + i].b, stageStates[i][0]) << i;
    EXPECT_EQ(calls[4 + i].c, stageStates[i][1]) << i;
  }
  // The projection uses a 60° field of view (pi/3), a square aspect, and near and far planes at 1
  // and 100000.
  EXPECT_EQ(calls[1].matrix, D3DXMatrixPerspectiveFovLH(std::numbers::pi_v<float> / 3, 1, 1, 100000));
}

TEST(FrameRender, EyeFollowsZoomAndViewHeight) {
  struct Case {
    D3DVECTOR pos, dir;
    float zoom, height;
    D3DVECTOR camEye;
  };
  // Each case traces CamEye = CamPos + CamDir × CamZoom. For example, (0,0,500) + (0,0,1) × −100 =
  // (0,0,400), and (100,50,200) + (1,0,0) × −3000 = (−2900,50,200). A zoom of 0 leaves the eye at
  // the pivot.
  const Case cases[] = {
      {{10, 20, 30}, {0.6f, 0, -0.8f}, 0, 80, {10, 20, 30}},
      {{0, 0, 500}, {0, 0, 1}, -100, 80, {0, 0, 400}},
      {{100, 50, 200}, {1, 0, 0}, -3000, 0, {-2900, 50, 200}},
  };
  for (const auto& c : cases) {
    RecordingDevice device;
    CameraState camera;
    camera.CamPos = c.pos;
    camera.CamDir = c.dir;
    camera.CamZoom = c.zoom;
    camera.ViewHeight = c.height;
    RenderFrame(device, camera, [](GraphicsDevice&) {});
    EXPECT_EQ(camera.CamEye, c.camEye);
    // The view eye is CamEye lifted along Y by ViewHeight alone, and the target stays one CamDir
    // step ahead of it. With height 0, as in the last case, the view looks from CamEye itself.
    D3DVECTOR eye{c.camEye.x, c.camEye.y + c.height, c.camEye.z};
    D3DVECTOR at{eye.x + c.dir.x, eye.y + c.dir.y, eye.z + c.dir.z};
    EXPECT_EQ(device.CallsOf(DeviceOp::SetTransform)[0].matrix, D3DXMatrixLookAtLH(eye, at, {0, 1, 0}));
  }
}
