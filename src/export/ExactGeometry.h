// Geometry decided exactly: whether two triangles meet, and the mesh booleans that join solids.
// Every answer is exact for the single-precision coordinates given (filtered exact predicates),
// so touching, crossing and lying flat on each other are told apart without a tolerance.
#pragma once

#include <array>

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
