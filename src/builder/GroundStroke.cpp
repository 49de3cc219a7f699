/*
 * Turns a mouse path over the ground into paint dabs spaced by the brush's spacing. It carries the
 * leftover distance from one move to the next and gathers the corners each move changed.
 */
#include "builder/GroundStroke.h"

#include <cmath>

GroundStroke::GroundStroke(GroundLayers& layers, int layer)
    : layers_(layers), before_(layers), layer_(layer) {}

CornerBlock GroundStroke::MoveTo(const std::optional<BrushPoint>& point, const SculptBrush& brush,
                                 SculptKeys keys) {
  // Leaving the ground ends the run, so the next point on the ground starts afresh with a dab on
  // itself.
  if (!point) {
    onGround_ = false;
    return {};
  }
  const GroundPaintMode mode = PaintModeFor(keys);
  const double spacing = brush.Spacing();
  CornerBlock changed;
  if (!onGround_) {
    onGround_ = true;
    last_ = *point;
    toNextDab_ = spacing;
    changed = PaintGroundDab(layers_, layer_, point->row, point->column, brush, mode);
  } else {
    const double dr = point->row - last_.row, dc = point->column - last_.column;
    const double length = std::hypot(dr, dc);
    if (!(length > 0)) return {};
    double along = toNextDab_;
    for (; along <= length + 1e-9; along += spacing) {
      changed.Include(PaintGroundDab(layers_, layer_, last_.row + dr * along / length,
                                     last_.column + dc * along / length, brush, mode));
    }
    // With spacing 2, a leftover of 2 and a 5-cell move, dabs fall at 2 and 4 and `along` ends at
    // 6. The carried 1 puts the next dab one cell into the next move.
    toNextDab_ = along - length;
    last_ = *point;
  }
  touched_.Include(changed);
  return changed;
}
