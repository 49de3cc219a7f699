// The line of sight through one pixel of the 3D view, as the frame draws it: what every tool
// that points at the ground or at an object with the mouse looks along.
#pragma once

#include <optional>

#include "engine/CameraState.h"

// From the eye to the far plane of the view's projection: nothing beyond End is drawn.
struct ViewRay {
  D3DVECTOR Start;
  D3DVECTOR End;
};

// The ray through pixel (x, y) of a view `width` × `height` pixels drawn from `camera` (as the
// last frame set it up); nothing for a view without pixels.
std::optional<ViewRay> RayAtPixel(const CameraState& camera, double x, double y, int width, int height);
