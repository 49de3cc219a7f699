/*
 * Rebuilds the frame's line of sight: the raised eye SetupView looks from, and a ray through a
 * pixel's centre out to the far plane.
 */
#include "engine/ViewRay.h"

#include <cmath>

D3DVECTOR ViewEye(const CameraState& camera) {
  return {camera.CamEye.x, static_cast<float>(double(camera.CamEye.y) + camera.ViewHeight), camera.CamEye.z};
}

std::optional<ViewRay> RayAtPixel(const CameraState& camera, double x, double y, int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const D3DVECTOR eye = ViewEye(camera);
  const D3DVECTOR forward = VecNormalize(camera.CamDir);
  const D3DVECTOR right = VecNormalize(VecCross({0, 1, 0}, forward));
  const D3DVECTOR up = VecCross(forward, right);
  const double spread = std::tan(double(ViewFieldOfView) / 2);
  // Pixel centres map to −1..1 across the view, scaled by tan of half the field of view; with
  // aspect 1 both axes share it.
  const double sx = (2 * (x + 0.5) / width - 1) * spread, sy = (1 - 2 * (y + 0.5) / height) * spread;
  auto along = [&](float e, float f, float r, float u) {
    return static_cast<float>(e + ViewDepth * (f + sx * r + sy * u));
  };
  const D3DVECTOR end{along(eye.x, forward.x, right.x, up.x), along(eye.y, forward.y, right.y, up.y),
                      along(eye.z, forward.z, right.z, up.z)};
  return ViewRay{eye, end};
}
