#include "engine/DeviceSetup.h"

#include <bit>

#include "engine/FrameRender.h"

uint32_t FloatToBits(float f) { return std::bit_cast<uint32_t>(f); }

void SetupFog(GraphicsDevice& device, float start, uint32_t color, float end) {
  device.SetRenderState(D3DRS_FOGSTART, FloatToBits(start));
  device.SetRenderState(D3DRS_FOGEND, FloatToBits(end));
  device.SetRenderState(D3DRS_FOGCOLOR, color);
}

void InitLighting(GraphicsDevice& device, CameraState& camera, EngineHost& host) {
  host.SetLoadingText("Loading...Lighting");

  // Lighting stays off (see the render states), so this light changes nothing drawn; it is
  // kept so that switching lighting on gives the scene its designed look.
  D3DLIGHT8 light;
  light.Type = D3DLIGHT_POINT;
  light.Diffuse = {255, 255, 255, 0};
  light.Range = 1000;
  device.SetLight(0, light);
  device.LightEnable(0, true);
  device.SetRenderState(D3DRS_AMBIENT, 0x00202020);

  camera.ViewHeight = 80;
}

GraphicsDevice* InitEngine(EngineHost& host, CameraState& camera) {
  host.SetLoadingText("Loading...DirectX");

  GraphicsDevice* device = host.CreateDevice();
  if (!device) return nullptr;

  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device->SetRenderState(D3DRS_ZENABLE, 1);
  device->SetRenderState(D3DRS_LIGHTING, 0);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCCOLOR);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_DESTCOLOR);
  device->SetRenderState(D3DRS_FOGENABLE, 1);
  device->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
  device->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
  device->SetRenderState(D3DRS_RANGEFOGENABLE, 0);
  // The far plane is at 100000, so this fog never becomes visible.
  SetupFog(*device, 0, 0x00884400, 100000000);

  InitLighting(*device, camera, host);

  host.SetLoadingText("Loading...QORV");
  camera.CamPos = MakeVector(2800, 440, 13200);
  camera.CamDir = VecNormalize(MakeVector(0.6f, 0, -1));
  SetupView(*device, camera);

  host.SetLoadingText("Welcome To QORV");
  return device;
}
