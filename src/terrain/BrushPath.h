// The one way a ground brush turns the mouse's path into dabs: one where the path starts (or
// comes back onto the ground), then one every spacing of path length, however many moves the
// path took. Units are the caller's (grid cells for the sculpt and scatter brushes).
#pragma once

#include <optional>
#include <vector>

struct PathPoint {
  double x = 0, y = 0;
};

class BrushPath {
 public:
  // The mouse went to `point`, or off the ground (nothing). Returns where the dabs go, in path
  // order.
  std::vector<PathPoint> MoveTo(const std::optional<PathPoint>& point, double spacing);

 private:
  bool onGround_ = false;  // the last point was on the ground
  PathPoint last_;
  double toNextDab_ = 0;  // path length still to go before the next dab
};
