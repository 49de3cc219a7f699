#include "terrain/BrushPath.h"

#include <cmath>

std::vector<PathPoint> BrushPath::MoveTo(const std::optional<PathPoint>& point, double spacing) {
  if (!point) {
    onGround_ = false;
    return {};
  }
  if (!onGround_) {
    onGround_ = true;
    last_ = *point;
    toNextDab_ = spacing;
    return {*point};
  }
  // Dabs sit at whole spacings of path length from the last one, wherever the moves end.
  const double dx = point->x - last_.x, dy = point->y - last_.y;
  const double length = std::hypot(dx, dy);
  if (!(length > 0)) return {};
  std::vector<PathPoint> dabs;
  double along = toNextDab_;
  // The slack keeps a dab that falls on a move's end point from being lost to rounding.
  for (; along <= length + 1e-9; along += spacing) {
    dabs.push_back({last_.x + dx * along / length, last_.y + dy * along / length});
  }
  toNextDab_ = along - length;
  last_ = *point;
  return dabs;
}
