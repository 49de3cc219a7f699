// One mouse event of the 3D view as every tool sees it: the pixel of a view `width` × `height`
// as the last frame was drawn, the keys held with the event, and what lies under the pixel,
// found by the scene's one ray query the first time a tool asks and kept for the others.
#pragma once

#include <optional>

#include "brushes/GroundBrush.h"
#include "engine/ViewRay.h"
#include "project/ScenePicking.h"

class Scene;

class ViewInput {
 public:
  ViewInput(const Scene& scene, ObjectPicker& picker, double x, double y, int width, int height,
            BrushKeys keys)
      : x(x), y(y), width(width), height(height), keys(keys), scene_(scene), picker_(picker) {}

  const double x, y;
  const int width, height;
  const BrushKeys keys;

  // The terrain point seen at the pixel, objects left aside: what brushes and lights act on.
  const std::optional<D3DVECTOR>& Ground() const;
  // The nearest object along the line of sight and the ground point: what placing acts on.
  const PixelTarget& Target() const;
  // The line of sight through the pixel; none for a view of no size.
  std::optional<ViewRay> Ray() const;

 private:
  const Scene& scene_;
  ObjectPicker& picker_;
  mutable std::optional<std::optional<D3DVECTOR>> ground_;
  mutable std::optional<PixelTarget> target_;
};
