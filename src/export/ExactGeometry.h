// Geometry decided exactly: whether two triangles meet, and the mesh booleans that join solids.
// Every answer is exact for the single-precision coordinates given (filtered exact predicates),
// so touching, crossing and lying flat on each other are told apart without a tolerance.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "export/LevelMesh.h"

using TriangleCorners = std::array<LevelPoint, 3>;

enum class FaceContact {
  None,     // apart, or meeting only at corners or a whole edge they share
  Cross,    // they meet anywhere else, in different planes
  Overlap,  // they lie in one plane and cover some of the same area
};

// How two triangles meet. Corners at the same position count as shared. A triangle without area
// meets nothing (the level check lists it as degenerate).
FaceContact ContactOf(const TriangleCorners& a, const TriangleCorners& b);

class Progress;

// A triangle mesh by corner numbers; each triangle carries a number of the caller's, `origin`, that
// every piece cut from it keeps.
struct IndexedMesh {
  std::vector<LevelPoint> points;
  std::vector<std::array<int32_t, 3>> triangles;
  std::vector<int64_t> origin;  // per triangle
};

// Why `solid` cannot be joined as a solid, in the user's words; empty when it can: its faces join
// into closed surfaces that do not cross themselves and point out of what they hold.
std::string SolidFault(const IndexedMesh& solid);

// The union of each group of solids that overlap, and the groups whose union failed (they touch
// along an edge or a corner only, which leaves no one surface), by their numbers in `solids`.
struct SolidUnion {
  IndexedMesh mesh;
  std::vector<std::vector<std::size_t>> failed;
};
// `solids` must each pass SolidFault. Raises WorkCancelled when `progress` asks.
SolidUnion UniteSolids(const std::vector<IndexedMesh>& solids, Progress& progress);

// `space` is closed with its faces pointing into the space it holds (the level's ground and sky);
// the result is that space less `solids`, its faces still pointing into it, so the solids' faces
// left point out of them. Points are rounded to single precision; a triangle that rounding
// flattens to no area is left out. Returns false when the boolean could not be formed. Raises
// WorkCancelled when `progress` asks.
bool CarveSolids(const IndexedMesh& space, const IndexedMesh& solids, Progress& progress,
                 IndexedMesh& result);
