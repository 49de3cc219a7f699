/*
 * Draws one frame of the 3D view. SetupView places the eye zoom units along the camera's
 * direction, stores it in the camera and sets the view and projection. RenderFrame then clears,
 * opens the scene, sets the texture stage all geometry shares, lets the caller draw and presents.
 */
#include "engine/FrameRender.h"

#include "engine/ViewRay.h"
#include "platform/D3DXMath.h"

void SetupView(GraphicsDevice& device, CameraState& camera) {
  const D3DVECTOR& pos = camera.CamPos;
  const D3DVECTOR& dir = camera.CamDir;
  const double zoom = camera.CamZoom;
  // For example, position (0, 0, 0), direction (0, 0, 1) and zoom 5 give an eye at (0, 0, 5);
  // ViewEye reads it on the next line.
  camera.CamEye = {static_cast<float>(pos.x + dir.x * zoom), static_cast<float>(pos.y + dir.y * zoom),
                   static_cast<float>(pos.z + dir.z * zoom)};
  const D3DVECTOR& e = camera.CamEye;
  const double h = camera.ViewHeight;
  const D3DVECTOR eye = ViewEye(camera);
  // The target is the raised eye plus one direction step, so the line of sight stays parallel to
  // CamDir.
  D3DVECTOR at{static_cast<float>(double(e.x) + dir.x), static_cast<float>(double(e.y) + dir.y + h),
               static_cast<float>(double(e.z) + dir.z)};
  device.SetTransform(D3DTS_VIEW, D3DXMatrixLookAtLH(eye, at, {0, 1, 0}));

  // Aspect 1 is what RayAtPixel assumes when it maps pixels.
  device.SetTransform(D3DTS_PROJECTION, D3DXMatrixPerspectiveFovLH(ViewFieldOfView, 1, 1, ViewDepth));
}

void RenderFrame(GraphicsDevice& device, CameraState& camera,
                 const std::function<void(GraphicsDevice&)>& renderScene) {
  SetupView(device, camera);
  device.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
  device.BeginScene();

  // Texture colour times vertex colour, no alpha, linear filtering.
  device.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device.SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  device.SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
  device.SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
  device.SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);

  renderScene(device);

  device.EndScene();
  device.Present();
}
