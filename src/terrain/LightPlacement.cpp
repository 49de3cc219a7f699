#include "terrain/LightPlacement.h"

#include <cmath>
#include <numbers>

#include "terrain/ELandScape.h"

namespace {
// The far plane of the view's projection: nothing beyond it is drawn.
constexpr double ViewDepth = 100000;
}  // namespace

std::optional<D3DVECTOR> TerrainPointAtPixel(const ELandScape& land, const CameraState& camera, double x,
                                             double y, int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  // The view looks along CamDir from the eye, 60° high; the picture is stretched to the view.
  const D3DVECTOR eye{camera.CamEye.x, static_cast<float>(double(camera.CamEye.y) + camera.ViewHeight),
                      camera.CamEye.z};
  const D3DVECTOR forward = VecNormalize(camera.CamDir);
  const D3DVECTOR right = VecNormalize(VecCross({0, 1, 0}, forward));
  const D3DVECTOR up = VecCross(forward, right);
  const double spread = std::tan(std::numbers::pi / 6);
  const double sx = (2 * (x + 0.5) / width - 1) * spread, sy = (1 - 2 * (y + 0.5) / height) * spread;
  auto along = [&](float e, float f, float r, float u) {
    return static_cast<float>(e + ViewDepth * (f + sx * r + sy * u));
  };
  const D3DVECTOR end{along(eye.x, forward.x, right.x, up.x), along(eye.y, forward.y, right.y, up.y),
                      along(eye.z, forward.z, right.z, up.z)};
  D3DVECTOR hit;
  if (land.RayCollision(eye, end, hit) == 0) return std::nullopt;
  return hit;
}

bool LightDrag::Press(int index, const std::optional<D3DVECTOR>& ground, float height) {
  const std::vector<LightSource>& lights = host_.Lights();
  if (!ground || index < 0 || static_cast<std::size_t>(index) >= lights.size() ||
      lights[index].Kind != PointLight) {
    return false;
  }
  index_ = index;
  height_ = height;
  host_.BeginDrag(index_);
  Move(ground);
  return true;
}

void LightDrag::Move(const std::optional<D3DVECTOR>& ground) {
  if (!Dragging() || !ground) return;
  host_.DragTo(index_, {ground->x, static_cast<float>(double(ground->y) + height_), ground->z});
}

void LightDrag::Release() {
  if (!Dragging()) return;
  index_ = -1;
  host_.EndDrag();
}
