// One paint stroke on the ground's layers, press to release: dabs along the mouse's path on the
// ground a brush spacing apart, painted straight into the layers it was given.
#pragma once

#include <optional>

#include "brushes/GroundPaint.h"
#include "brushes/SculptStroke.h"
#include "terrain/BrushPath.h"

class GroundStroke {
 public:
  // Paints layer `layer` of `layers`, which must outlive the stroke.
  GroundStroke(GroundLayers& layers, int layer);

  // The mouse went to `point` on the ground, or off the terrain (nothing). The stroke's first
  // point, and the first after the path came back onto the terrain, gets a dab of its own.
  // Returns the samples that changed.
  CornerBlock MoveTo(const std::optional<BrushPoint>& point, const GroundBrush& brush, BrushKeys keys);

  const GroundLayers& Before() const { return before_; }
  // Every sample a dab reached so far.
  const CornerBlock& Touched() const { return touched_; }

 private:
  GroundLayers& layers_;
  GroundLayers before_;
  int layer_;
  CornerBlock touched_;
  BrushPath path_;  // in cells
};
