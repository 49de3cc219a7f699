// The line of sight through one pixel of the 3D view, as the frame draws it: what every tool
// that points at the ground or at an object with the mouse looks along.
#pragma once

#include <numbers>
#include <optional>

#include "engine/CameraState.h"

// The view's projection, which the frame sets up and every ray follows: 60° high, the picture
// stretched to the view, nothing beyond the far plane.
constexpr float ViewFieldOfView = std::numbers::pi_v<float> / 3;
constexpr float ViewDepth = 100000;

// Where the view looks from: the camera's eye raised by its view height.
D3DVECTOR ViewEye(const CameraState& camera);

// From the eye to the far plane of the view's projection: nothing beyond End is drawn.
struct ViewRay {
  D3DVECTOR Start;
  D3DVECTOR End;
};

// The ray through pixel (x, y) of a view `width` × `height` pixels drawn from `camera` (as the
// last frame set it up); nothing for a view without pixels.
std::optional<ViewRay> RayAtPixel(const CameraState& camera, double x, double y, int width, int height);
