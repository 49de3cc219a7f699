/*
 * Works out positions for the placing commands. It snaps values to the grid, finds the terrain
 * height under a point with a downward ray on the terrain mesh, and finds the shift that sets a
 * model's lowest vertex on that height. It also recentres pasted records on a point. Where the
 * terrain is not loaded or the ray misses, the height helpers return nothing rather than a height.
 */
#include "project/ObjectPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "objects/EObject.h"
#include "terrain/ELandScape.h"
#include "terrain/TerrainRays.h"

// A grid of zero or less leaves the value as it is. std::round takes halves away from zero, so
// with grid 50, 75 becomes 100 and -75 becomes -100.
double SnapToGrid(double value, double grid) { return grid > 0 ? std::round(value / grid) * grid : value; }

std::optional<float> GroundHeightAt(const ELandScape& land, double x, double z) {
  if (!land.IsLoaded() || !std::isfinite(x) || !std::isfinite(z)) return std::nullopt;
  D3DVECTOR ground;
  int32_t cellX = 0, cellZ = 0;
  try {
    // The ray starts at height 0 above (x, z). cellX and cellZ are local, so the terrain's own
    // cell tracking is left alone.
    if (!RayCollisionDown(land.Mesh(), {static_cast<float>(x), 0, static_cast<float>(z)}, ground, cellX,
                          cellZ)) {
      return std::nullopt;
    }
  } catch (const std::overflow_error&) {
    return std::nullopt;  // farther out than any cell index reaches
  }
  return ground.y;
}

std::optional<double> DropToGroundShift(const EObject& object, const ELandScape& land) {
  const std::optional<float> ground = GroundHeightAt(land, object.Position().x, object.Position().z);
  // An object without triangles has no lowest point.
  if (!ground || object.Triangles().empty()) return std::nullopt;
  float lowest = std::numeric_limits<float>::infinity();
  for (const ObjTriangle& t : object.Triangles()) {
    // These are world vertices, so the object's placement is included. For example, ground 120 and
    // a lowest vertex at 95 give a shift of 25.
    for (const LitVertex& v : t.World) lowest = std::min(lowest, v.y);
  }
  return double(*ground) - lowest;
}

void CentreRecordsOn(std::vector<ObjectRecord>& records, const D3DVECTOR& point, std::optional<double> grid) {
  if (records.empty()) return;
  std::array<double, 3> lo, hi;
  lo.fill(std::numeric_limits<double>::infinity());
  hi.fill(-std::numeric_limits<double>::infinity());
  for (const ObjectRecord& r : records) {
    for (int a = 0; a < 3; ++a)
      lo[a] = std::min(lo[a], double(r.position[a])), hi[a] = std::max(hi[a], double(r.position[a]));
  }
  const double target[3] = {point.x, point.y, point.z};
  for (ObjectRecord& r : records) {
    for (int a = 0; a < 3; ++a) {
      // Each axis moves by the target minus the box's middle: x from 0 to 100 with point x at 500
      // shifts by 450. y is never snapped.
      double p = r.position[a] + target[a] - (lo[a] + hi[a]) / 2;
      if (grid && a != 1) p = SnapToGrid(p, *grid);
      r.position[a] = static_cast<float>(p);
    }
  }
}
