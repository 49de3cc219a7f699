// Segment against terrain: the full scan that defines the answer, and the walk over the
// cells under the segment that gives the same answer without touching the others.
#include <algorithm>
#include <cmath>

#include "engine/VectorMath.h"
#include "terrain/TerrainRays.h"

namespace {
struct Segment {
  D3DVECTOR start;
  D3DVECTOR dir;  // unit
  float length;   // hits at or beyond this distance are ignored
};

struct Hit {
  float c = 0;
  int order = 0;  // position of the triangle in the full scan's order
  int16_t code = 0;
  D3DVECTOR point;
};

// False when the segment is too short to hit anything (within the 0.5 end margin).
bool MakeSegment(const D3DVECTOR& PStart, const D3DVECTOR& PEnd, Segment& s) {
  s.start = PStart;
  s.dir = VecNormalize(VecSubtract(PEnd, PStart));
  s.length = static_cast<float>(double(VecDistance(PStart, PEnd)) - 0.5);
  return !(s.length <= 0);
}

// Triangle t of face (a, b) against the segment. Keeps the nearest hit; of equally near
// hits the one first in the full scan's order (b, then a, then t).
void TryTriangle(const TerrainMesh& mesh, const Segment& s, int a, int b, int t, Hit& best) {
  const TerrainFace& f = mesh.Face(a, b);
  const D3DVECTOR& N = t == 1 ? f.Normal1 : f.Normal2;
  const float den = VecDot(s.dir, N);
  if (den == 0) return;
  const D3DVECTOR A{f.Vert[0].x, f.Vert[0].y, f.Vert[0].z};
  const float c = static_cast<float>(VecDot(VecSubtract(A, s.start), N) / double(den));
  if (!(c > 0 && c < s.length)) return;
  const int n = mesh.GridSize();
  const int order = ((b - 1) * n + (a - 1)) * 2 + (t - 1);
  if (best.code != 0 && !(c < best.c || (c == best.c && order < best.order))) return;
  const D3DVECTOR H{static_cast<float>(s.start.x + double(c) * s.dir.x),
                    static_cast<float>(s.start.y + double(c) * s.dir.y),
                    static_cast<float>(s.start.z + double(c) * s.dir.z)};
  if (!PointInFace(mesh, a, b, H)) return;
  best = {c, order, static_cast<int16_t>(n * a + b), H};
}

int16_t Finish(const Hit& best, D3DVECTOR& POut) {
  if (best.code != 0) POut = best.point;
  return best.code;
}

// A hit point is the segment's point at distance c rounded to single floats; inside the grid
// that moves it by far less than this margin, so widening every cell by it keeps every cell
// that could accept a hit.
constexpr double Margin = 0.05;

// Cells lo..hi (clamped to 1..n) whose closed span [(k−1)·size, k·size] meets [from, to].
void CellSpan(double from, double to, double size, int n, int& lo, int& hi) {
  lo = static_cast<int>(std::clamp(std::ceil(from / size), 1.0, double(n) + 1));
  hi = static_cast<int>(std::clamp(std::floor(to / size) + 1, 0.0, double(n)));
}

// The distances along the path (0..L) at which it lies over cell k's widened span of one
// axis; `inverse` is 1 / the path direction's component on that axis.
struct Stretch {
  double from, to;
};
Stretch Over(int k, double size, double origin, double inverse, double L) {
  if (std::isinf(inverse)) return {0, L};
  double t0 = ((k - 1) * size - Margin - origin) * inverse, t1 = (k * size + Margin - origin) * inverse;
  if (t0 > t1) std::swap(t0, t1);
  return {std::max(0.0, t0), std::min(L, t1)};
}

// True when the path over `stretch` stays above or below every point the band allows.
bool PassesClear(const HeightBand& band, double y0, double dy, Stretch stretch) {
  const double ya = y0 + stretch.from * dy, yb = y0 + stretch.to * dy;
  return std::min(ya, yb) > band.high + Margin || std::max(ya, yb) < band.low - Margin;
}
}  // namespace

int16_t RayCollisionFullScan(const TerrainMesh& mesh, const D3DVECTOR& PStart, const D3DVECTOR& PEnd,
                             D3DVECTOR& POut) {
  Segment s;
  if (!MakeSegment(PStart, PEnd, s)) return 0;
  Hit best;
  const int n = mesh.GridSize();
  for (int b = 1; b <= n; ++b) {
    for (int a = 1; a <= n; ++a) {
      TryTriangle(mesh, s, a, b, 1, best);
      TryTriangle(mesh, s, a, b, 2, best);
    }
  }
  return Finish(best, POut);
}

int16_t RayCollision(const TerrainMesh& mesh, const D3DVECTOR& PStart, const D3DVECTOR& PEnd,
                     D3DVECTOR& POut) {
  Segment s;
  if (!MakeSegment(PStart, PEnd, s)) return 0;
  const double x0 = s.start.x, y0 = s.start.y, z0 = s.start.z, dx = s.dir.x, dy = s.dir.y, dz = s.dir.z;
  const double L = s.length, inverseX = 1 / dx, inverseZ = 1 / dz;
  const double x1 = x0 + L * dx, z1 = z0 + L * dz;
  // Far beyond the grid the double arithmetic below loses the margin: scan everything.
  constexpr double far = 1e12;
  if (!(std::fabs(x0) < far && std::fabs(z0) < far && std::fabs(x1) < far && std::fabs(z1) < far)) {
    return RayCollisionFullScan(mesh, PStart, PEnd, POut);
  }

  // Rows, and the columns within each, in the order the segment meets them: once a hit is
  // known, a cell the segment reaches only farther away cannot give a nearer or equal one.
  const int n = mesh.GridSize();
  const double size = mesh.CellSize();
  Hit best;
  int aLo, aHi;
  CellSpan(std::min(x0, x1) - Margin, std::max(x0, x1) + Margin, size, n, aLo, aHi);
  for (int i = 0; i <= aHi - aLo; ++i) {
    const int a = dx < 0 ? aHi - i : aLo + i;
    const Stretch row = Over(a, size, x0, inverseX, L);
    if (row.from > row.to) continue;
    if (best.code != 0 && row.from > best.c) break;
    if (PassesClear(mesh.RowBand(a), y0, dy, row)) continue;
    const double za = z0 + row.from * dz, zb = z0 + row.to * dz;
    int bLo, bHi;
    CellSpan(std::min(za, zb) - Margin, std::max(za, zb) + Margin, size, n, bLo, bHi);
    for (int j = 0; j <= bHi - bLo; ++j) {
      const int b = dz < 0 ? bHi - j : bLo + j;
      const Stretch column = Over(b, size, z0, inverseZ, L);
      if (best.code != 0 && column.from > best.c) break;
      const Stretch cell{std::max(row.from, column.from), std::min(row.to, column.to)};
      if (cell.from > cell.to || PassesClear(mesh.Band(a, b), y0, dy, cell)) continue;
      TryTriangle(mesh, s, a, b, 1, best);
      TryTriangle(mesh, s, a, b, 2, best);
    }
  }
  return Finish(best, POut);
}
