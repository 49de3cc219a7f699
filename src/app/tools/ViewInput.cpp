/*
 * Answers a tool's questions about one pixel; the ground and the target are each worked out once,
 * on first ask, then kept.
 */
#include "app/tools/ViewInput.h"

#include "project/Scene.h"

const std::optional<D3DVECTOR>& ViewInput::Ground() const {
  // The outer optional marks that the ground was already asked for, so a pixel with no ground is
  // kept and not looked up again.
  if (!ground_) ground_ = GroundAtPixel(scene_, x, y, width, height);
  return *ground_;
}

const PixelTarget& ViewInput::Target() const {
  if (!target_) target_ = TargetAtPixel(scene_, picker_, x, y, width, height);
  return *target_;
}

// The ray is worked out afresh on every call, not kept.
std::optional<ViewRay> ViewInput::Ray() const { return RayAtPixel(scene_.Camera, x, y, width, height); }
