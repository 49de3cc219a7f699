#include "engine/CameraInput.h"

#include <cmath>

#include "platform/D3DXMath.h"

namespace {
constexpr int SpeedSliderMax = 1000;
constexpr int SpeedStep = 20;
// The view never turns steeper than this, so it never looks straight up or down.
constexpr float MaxLookY = 0.9f;
}  // namespace

void PollInput(const KeyState& keys, CameraState& camera, CameraInputHost& host) {
  camera.MoveForward = 0;
  camera.MoveSide = 0;
  if (!host.MovementAllowed()) return;

  auto down = [&keys](int code) { return keys[code] != 0; };
  auto fly = [&camera](double delta) { camera.ViewHeight = static_cast<float>(camera.ViewHeight + delta); };
  const double speed = camera.CamSpeed;

  if (down(DIK_W)) camera.MoveForward = static_cast<float>(camera.MoveForward + speed);
  if (down(DIK_S)) camera.MoveForward = static_cast<float>(camera.MoveForward - speed);
  if (down(DIK_A)) camera.MoveSide = static_cast<float>(camera.MoveSide - speed);
  if (down(DIK_D)) camera.MoveSide = static_cast<float>(camera.MoveSide + speed);
  if (down(DIK_LCONTROL)) fly(-speed * 50);
  if (down(DIK_LSHIFT)) {
    // Held, the speed climbs 20 steps a frame and wraps to 1 near the top.
    if (host.SpeedSliderValue() + SpeedStep < SpeedSliderMax)
      host.SetSpeedSliderValue(host.SpeedSliderValue() + SpeedStep);
    if (host.SpeedSliderValue() + SpeedStep > SpeedSliderMax) host.SetSpeedSliderValue(1);
  }
  // Read after the Shift row: the slider's change has already updated it.
  const double flySpeed = camera.CamSpeed * 50;
  if (down(DIK_F)) fly(-flySpeed);
  if (down(DIK_SPACE)) fly(flySpeed);
  if (down(DIK_R)) fly(flySpeed);
  if (down(DIK_ESCAPE)) host.EscapePressed();
}

void MoveCamera(CameraState& camera, float forward, float side) {
  const D3DVECTOR pos = camera.CamPos;
  const D3DVECTOR dir = camera.CamDir;
  D3DVECTOR p = pos;
  if (forward != 0) {
    p = {static_cast<float>(pos.x + double(dir.x) * 50 * forward), pos.y,
         static_cast<float>(pos.z + double(dir.z) * 50 * forward)};
  }
  if (side != 0) {
    p = {static_cast<float>(pos.x + double(dir.z) * 50 * side), pos.y,
         static_cast<float>(pos.z - double(dir.x) * 50 * side)};
  }
  camera.CamPos = p;
}

void MouseLook(CameraState& camera, float yaw, float pitch) {
  const D3DVECTOR dir = camera.CamDir;
  D3DMATRIX a = D3DXMatrixRotationAxis({dir.z, 0, -dir.x}, static_cast<float>(std::sin(double(pitch))));
  D3DMATRIX b = D3DXMatrixRotationY(static_cast<float>(std::sin(double(yaw))));
  D3DMATRIX m = D3DXMatrixMultiply(b, a);
  auto column = [&](int c) {
    return static_cast<float>(double(dir.x) * m.m[0][c] + double(dir.y) * m.m[1][c] +
                              double(dir.z) * m.m[2][c]);
  };
  D3DVECTOR d{column(0), column(1), column(2)};
  if (std::fabs(d.y) > MaxLookY) {
    // Clamping y alone and normalising would lift y back above the limit (up to straight up or
    // down, where the view flips); keep the limit by shortening the vector's horizontal part.
    D3DVECTOR across = VecNormalize({d.x, 0, d.z});
    if (across.x == 0 && across.z == 0) across = VecNormalize({dir.x, 0, dir.z});
    const double horizontal = std::sqrt(1.0 - double(MaxLookY) * MaxLookY);
    d = {static_cast<float>(across.x * horizontal), std::copysign(MaxLookY, d.y),
         static_cast<float>(across.z * horizontal)};
  }
  camera.CamDir = VecNormalize(d);
}

void ZoomSliderChanged(CameraState& camera, int value) { camera.CamZoom = static_cast<float>(-value / 10.0); }

void SpeedSliderChanged(CameraState& camera, int value) { camera.CamSpeed = value * 0.001; }
