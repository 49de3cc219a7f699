/*
 * Answers geometric queries on a TerrainMesh without changing it. PointInFace tests a point
 * against the triangle covering its half of a cell. RayCollisionHor tries a segment against the
 * faces under its two ends. RayCollisionDown finds the ground height under a point on the
 * endlessly repeated terrain. Both ray functions turn coordinates into cell indices through
 * CellIndex, which raises overflow_error out of range, and then wrap those indices onto
 * 1..GridSize.
 */
#include "terrain/TerrainRays.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/VectorMath.h"

namespace {
D3DVECTOR Position(const LitVertex& v) { return {v.x, v.y, v.z}; }

// ⌈c / cellSize⌉ as the engine has always computed it: the single-float quotient rounded
// half to even, then one up when the quotient lies above. Indices beyond `limit` overflow.
int64_t CellIndex(float c, float cellSize, int64_t limit, const char* what) {
  const float q = c / cellSize;
  // The test is negated so that a NaN quotient also throws. It runs before the quotient is rounded
  // into an integer.
  if (!(std::fabs(q) < float(limit))) {
    throw std::overflow_error(std::string(what) + ": the cell index of coordinate " + std::to_string(c) +
                              " is out of range");
  }
  int64_t k = RoundHalfEven(q);
  // For example, q = 2.3 rounds to 2 and is bumped to 3, while q = 2.5 rounds to 2 (half to even)
  // and is also bumped to 3. For q = 3.5, the rounding gives 4 and no bump is needed.
  if (q > k) ++k;
  // The final index must lie within −limit−1..limit.
  if (k > limit || k < -limit - 1) {
    throw std::overflow_error(std::string(what) + ": the cell index of coordinate " + std::to_string(c) +
                              " is out of range");
  }
  return k;
}

// Maps any index periodically onto 1..n. Adding n handles C++'s negative remainder: with n = 80, k
// = 0 gives 80 and k = 81 gives 1.
int WrapIndex(int64_t k, int n) { return static_cast<int>(((k - 1) % n + n) % n + 1); }

// Wraps one coordinate onto the grid: the cell 1..n, moving the coordinate by the terrain
// width with every step as the engine does.
int WrapMoving(int64_t k, int n, float width, float& coordinate) {
  // Each step of n cells moves the coordinate by one terrain width, so the point lands in the
  // wrapped cell. For example, with n = 80, k = 85 becomes 5 and the coordinate is reduced by one
  // width.
  while (k > n) {
    k -= n;
    coordinate = coordinate - width;
  }
  while (k <= 0) {
    k += n;
    coordinate = coordinate + width;
  }
  return static_cast<int>(k);
}
}  // namespace

bool PointInFace(const TerrainMesh& mesh, int a, int b, const D3DVECTOR& P) {
  const TerrainFace& f = mesh.Face(a, b);
  const D3DVECTOR A = Position(f.Vert[0]);
  const float dx = static_cast<float>(double(P.x) - A.x);
  const float dz = static_cast<float>(double(P.z) - A.z);
  // The box uses vertex 0 as its low corner and Vert[1].x and Vert[2].z as its high X and Z.
  // Points on the edges count as inside.
  if (!(A.x <= P.x && P.x <= f.Vert[1].x && A.z <= P.z && P.z <= f.Vert[2].z)) return false;
  // Each half of the cell is tested against its own triangle's plane.
  const D3DVECTOR& N = dx >= dz ? f.Normal1 : f.Normal2;
  // N is a unit vector, so this is the perpendicular distance from P to the triangle's plane.
  return std::fabs(double(VecDot(P, N)) - VecDot(A, N)) <= 0.1f;
}

bool RayCollisionHor(const TerrainMesh& mesh, const D3DVECTOR& PStart, const D3DVECTOR& PEnd,
                     D3DVECTOR& POut) {
  const D3DVECTOR D = VecNormalize(VecSubtract(PEnd, PStart));
  const float L = VecDistance(PStart, PEnd);
  const int n = mesh.GridSize();
  const float s = mesh.CellSize();
  auto cell = [&](float c) { return WrapIndex(CellIndex(c, s, INT16_MAX, "RayCollisionHor"), n); };
  // Both cells are found before the length check, so an out-of-range coordinate throws even for a
  // zero-length segment.
  const int faces[2][2] = {{cell(PStart.x), cell(PStart.z)}, {cell(PEnd.x), cell(PEnd.z)}};
  // A zero-length segment returns false and leaves POut unwritten.
  if (L <= 0) return false;

  float best = 0;
  bool result = false;
  for (const auto& [a, b] : faces) {
    const TerrainFace& f = mesh.Face(a, b);
    for (const D3DVECTOR* N : {&f.Normal1, &f.Normal2}) {
      // The Y term of D·N is left out, so c is measured along the segment's horizontal direction.
      // A plane that is horizontally parallel gives 0 and is skipped.
      const float den = static_cast<float>(double(D.x) * N->x + double(D.z) * N->z);
      if (den == 0) continue;
      const float c = static_cast<float>(VecDot(VecSubtract(Position(f.Vert[0]), PStart), *N) / double(den));
      // Only hits strictly between the start and length L are kept, and each must be nearer than
      // the best so far (best 0 means none yet). An equal distance found later never replaces an
      // earlier hit.
      if (!(c > 0 && (best <= 0 || c < best) && c < L)) continue;
      const D3DVECTOR H{static_cast<float>(PStart.x + double(c) * D.x),
                        static_cast<float>(PStart.y + double(c) * D.y),
                        static_cast<float>(PStart.z + double(c) * D.z)};
      // The same face is tried twice when both ends lie in one cell.
      if (PointInFace(mesh, a, b, H)) {
        best = c;
        POut = H;
        result = true;
      }
    }
  }
  return result;
}

bool RayCollisionDown(const TerrainMesh& mesh, const D3DVECTOR& PStart, D3DVECTOR& POut, int32_t& CellX,
                      int32_t& CellZ) {
  // POut starts as PStart, so on a false return it still equals PStart.
  POut = PStart;
  D3DVECTOR P = PStart;
  const int n = mesh.GridSize();
  const float s = mesh.CellSize();
  const float width = static_cast<float>(double(n) * s);
  CellX = static_cast<int32_t>(CellIndex(P.x, s, INT32_MAX, "RayCollisionDown"));
  // CellX keeps the unwrapped index; only the local copy P is moved onto the base grid.
  const int kx = WrapMoving(CellX, n, width, P.x);
  CellZ = static_cast<int32_t>(CellIndex(P.z, s, INT32_MAX, "RayCollisionDown"));
  const int kz = WrapMoving(CellZ, n, width, P.z);

  const TerrainFace& f = mesh.Face(kx, kz);
  const D3DVECTOR A = Position(f.Vert[0]);
  const float dx = static_cast<float>(double(P.x) - A.x), dz = static_cast<float>(double(P.z) - A.z);
  // Uses the same choice of triangle as PointInFace: points on the diagonal use triangle 1.
  const D3DVECTOR& N = dx >= dz ? f.Normal1 : f.Normal2;
  if (N.y == 0) return false;
  // Solves (Q − A)·N = 0 for Q's height, with Q directly above or below P.
  const float y = static_cast<float>(P.y + VecDot(VecSubtract(A, P), N) / double(N.y));
  const D3DVECTOR Q{P.x, y, P.z};
  // Applies the same 0.1 plane tolerance as PointInFace; POut.y is written only when it passes.
  if (!(std::fabs(double(VecDot(Q, N)) - VecDot(A, N)) <= 0.1f)) return false;
  POut.y = y;
  return true;
}
