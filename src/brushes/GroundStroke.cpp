/*
 * Each move hands the point, or nothing, to the brush path. Every dab the path yields is painted
 * into one layer, and the changed samples are merged into both the move's result and the stroke's
 * touched block.
 */
#include "brushes/GroundStroke.h"

GroundStroke::GroundStroke(GroundLayers& layers, int layer)
    : layers_(layers), before_(layers), layer_(layer) {}

CornerBlock GroundStroke::MoveTo(const std::optional<BrushPoint>& point, const GroundBrush& brush,
                                 BrushKeys keys) {
  const GroundPaintMode mode = PaintModeFor(keys);
  CornerBlock changed;
  // Off the terrain the path is still told, with nothing.
  const std::optional<PathPoint> at =
      point ? std::optional<PathPoint>(PathPoint{point->row, point->column}) : std::nullopt;
  for (const PathPoint& dab : path_.MoveTo(at, brush.Spacing())) {
    changed.Include(PaintGroundDab(layers_, layer_, dab.x, dab.y, brush, mode));
  }
  touched_.Include(changed);
  return changed;
}
