// Geometric queries against the terrain's faces: segment hits, the ground under a point,
// and the point-on-triangle test they share.
#pragma once

#include <cstdint>

#include "terrain/TerrainMesh.h"

// True when P lies on the triangle of face (a, b) whose half of the cell contains P: within
// 0.1 of its plane, inside the cell's box (edges inclusive).
bool PointInFace(const TerrainMesh& mesh, int a, int b, const D3DVECTOR& P);

// The nearest point where the segment meets the terrain, ignoring hits within 0.5 of PEnd.
// Returns the face code GridSize·a + b of the hit face (POut = the hit point), or 0 with
// POut unchanged. Of hits at the same distance the one first in the order (b, a, triangle)
// wins. Visits only the cells under the segment's horizontal path.
int16_t RayCollision(const TerrainMesh& mesh, const D3DVECTOR& PStart, const D3DVECTOR& PEnd,
                     D3DVECTOR& POut);
// The same answer by testing every triangle of the grid: the definition RayCollision keeps
// to, kept as the reference for its tests and benchmarks.
int16_t RayCollisionFullScan(const TerrainMesh& mesh, const D3DVECTOR& PStart, const D3DVECTOR& PEnd,
                             D3DVECTOR& POut);

// The segment against the two faces under its end points (wrapped onto the grid), with the
// distance to a plane measured along the segment's horizontal direction. POut is written on
// a hit. Raises std::overflow_error for a cell index beyond 16 bits.
bool RayCollisionHor(const TerrainMesh& mesh, const D3DVECTOR& PStart, const D3DVECTOR& PEnd,
                     D3DVECTOR& POut);

// The ground height under PStart on the endlessly repeated terrain: POut = PStart with Y
// replaced by the height. CellX and CellZ receive the cell indices of PStart before wrapping.
// Raises std::overflow_error for a cell index beyond 32 bits.
bool RayCollisionDown(const TerrainMesh& mesh, const D3DVECTOR& PStart, D3DVECTOR& POut, int32_t& CellX,
                      int32_t& CellZ);
