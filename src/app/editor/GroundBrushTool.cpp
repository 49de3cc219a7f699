/*
 * The brush tools share the on flag and the hover point. GroundAt stores each picked ground point
 * as the ring's centre, so Hover and BrushPointAt both move the ring.
 */
#include "app/editor/GroundBrushTool.h"

#include "project/Scene.h"
#include "project/ScenePicking.h"
#include "terrain/ELandScape.h"
#include "terrain/HeightMap.h"

void GroundBrushTool::SetOn(bool on) {
  // A stroke is kept before the flag changes. Clearing hover_ either way means no old ring shows
  // when the tool comes back on.
  if (!on) Keep();
  on_ = on;
  hover_.reset();
  if (on) SwitchedOn();
}

std::optional<D3DVECTOR> GroundBrushTool::GroundAt(double x, double y, int width, int height) {
  hover_ = GroundAtPixel(scene_(), x, y, width, height);
  return hover_;
}

std::optional<BrushPoint> GroundBrushTool::BrushPointAt(double x, double y, int width, int height) {
  const std::optional<D3DVECTOR> ground = GroundAt(x, y, width, height);
  if (!ground) return std::nullopt;
  const double cell = scene_().Landscape->CellSize();
  // Grid units: for example, with a cell size of 2, a ground x of 10 becomes brush x 5; heights
  // are divided by HeightPerLevel.
  return BrushPoint{ground->x / cell, ground->z / cell, ground->y / HeightPerLevel};
}

void GroundBrushTool::Hover(double x, double y, int width, int height) {
  if (on_) GroundAt(x, y, width, height);
}

float GroundBrushTool::RingRadius() const {
  return static_cast<float>(BrushCells() * double(scene_().Landscape->CellSize()));
}
