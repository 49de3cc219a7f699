/*
 * Measures a triangulated ground against its grid. The constructor fixes each grid index's written
 * position and each corner's heaviest layer. EachCorner walks the grid corners a face covers and
 * interpolates the face's height at each one; the error, tolerance and material queries are built
 * on that walk. Measure folds the two faces at an edge, optionally lifting one vertex to a trial
 * height, and Targets searches over that lift for heights by a plane solve and by secant steps.
 */
#include "export/GroundSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/NumStr.h"

namespace {
using Vec = std::array<double, 3>;

Vec Minus(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec Cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Margins that keep a reader of the file, rounding its own way, on the same side of each rule.
constexpr double kFlatShare = 0.8;    // of the same-plane bound
// With a minimum of 10 degrees, IsBad counts a fold below 10.1 as bad.
constexpr double kFoldMargin = 1.01;  // over the minimum fold
// What a repair aims for: just over the minimum, or further where a fold just over it would
// leave a neighbouring fold short.
constexpr double kFoldAims[] = {1.05, 2.1, 3.15};
}  // namespace

GroundSurface::GroundSurface(const GroundGrid& grid, const CleanGroundSettings& settings)
    : grid(grid), settings(settings) {
  // One list serves both x and y, since Point reads positions_ with i and with j.
  for (int i = 0; i < grid.corners; ++i)
    positions_.push_back(Written(static_cast<float>(double(i) * grid.cellSize)));
  const std::size_t count = static_cast<std::size_t>(grid.corners) * grid.corners;
  heaviest_.assign(count, 0);
  if (grid.weights.empty()) return;
  // Weights are stored layer by layer, corner c of layer L at L * count + c; the strict > keeps
  // the lower layer on a tie, and without weights every corner stays layer 0.
  for (std::size_t c = 0; c < count; ++c) {
    for (int layer = 1; layer < grid.layers; ++layer) {
      if (grid.weights[layer * count + c] > grid.weights[heaviest_[c] * count + c]) heaviest_[c] = layer;
    }
  }
}

// Prints the float, reads the text back and, while the text names another float, retries with that
// float, for at most four rounds; the double the last text reads as is returned.
double GroundSurface::Written(double z) {
  float value = static_cast<float>(z);
  std::string text;
  double read = value;
  // Seven digits read back may round to a neighbouring float with other digits: settle on digits
  // that read back to themselves.
  for (int round = 0; round < 4; ++round) {
    text.clear();
    AppendNumStr(text, value, NumForm::PlainDecimal);
    read = std::strtod(text.c_str(), nullptr);
    const auto back = static_cast<float>(read);
    if (back == value) break;
    value = back;
  }
  return read;
}

std::array<double, 3> GroundSurface::Point(const TinVertex& v) const {
  return {positions_[v.i], positions_[v.j], v.z};
}

template <typename Use>
void GroundSurface::EachCorner(const GroundTin& tin, int32_t t, Use&& use) const {
  const TinTriangle& tri = tin.Triangles()[t];
  const TinVertex& a = tin.Vertices()[tri.v[0]];
  const TinVertex& b = tin.Vertices()[tri.v[1]];
  const TinVertex& c = tin.Vertices()[tri.v[2]];
  const double area = static_cast<double>(GroundTin::Orient(a, b, c));
  // Only the face's bounding box of grid indices is scanned; a corner with any negative Orient
  // weight lies outside and is skipped.
  const int i0 = std::min({a.i, b.i, c.i}), i1 = std::max({a.i, b.i, c.i});
  const int j0 = std::min({a.j, b.j, c.j}), j1 = std::max({a.j, b.j, c.j});
  for (int i = i0; i <= i1; ++i) {
    for (int j = j0; j <= j1; ++j) {
      const int64_t wa = GroundTin::Orient(b, c, i, j), wb = GroundTin::Orient(c, a, i, j),
                    wc = GroundTin::Orient(a, b, i, j);
      if (wa < 0 || wb < 0 || wc < 0) continue;
      // Zero weights keep corners lying on an edge, so a corner on a shared edge is visited for
      // both faces.
      use(i, j, (double(wa) * a.z + double(wb) * b.z + double(wc) * c.z) / area);
    }
  }
}

Worst GroundSurface::WorstCorner(const GroundTin& tin, int32_t t) const {
  Worst worst;
  int32_t layer = -1;
  bool mixed = false;
  EachCorner(tin, t, [&](int i, int j, double z) {
    const std::size_t c = static_cast<std::size_t>(i) * grid.corners + j;
    // Every covered corner counts toward mixed, including those that are vertices.
    mixed = mixed || (layer >= 0 && heaviest_[c] != layer);
    layer = heaviest_[c];
    // A corner that is already a vertex is left out of the worst; worst.i < 0 lets the first other
    // corner win even at zero error.
    if (tin.VertexAt(i, j) >= 0) return;
    const double error = std::abs(z - grid.heights[c]);
    if (worst.i < 0 || error > worst.error) worst = {error, error, i, j};
  });
  // 1e300 ranks the face above every error, but only when it has a corner to split at.
  if (mixed && worst.i >= 0) worst.key = 1e300;
  return worst;
}

bool GroundSurface::WithinTolerance(const GroundTin& tin, const std::vector<int32_t>& triangles) const {
  const double limit = Limit();
  bool within = true;
  for (int32_t t : triangles) {
    EachCorner(tin, t,
               [&](int i, int j, double z) { within = within && std::abs(z - grid.Height(i, j)) <= limit; });
    if (!within) return false;
  }
  return true;
}

double GroundSurface::LargestError(const GroundTin& tin) const {
  double largest = 0;
  for (int32_t t = 0; t < static_cast<int32_t>(tin.Triangles().size()); ++t) {
    EachCorner(tin, t,
               [&](int i, int j, double z) { largest = std::max(largest, std::abs(z - grid.Height(i, j))); });
  }
  return largest;
}

int32_t GroundSurface::Material(const GroundTin& tin, int32_t t) const {
  if (grid.weights.empty()) return 0;
  const std::size_t count = static_cast<std::size_t>(grid.corners) * grid.corners;
  std::vector<int64_t> sums(grid.layers, 0);
  EachCorner(tin, t, [&](int i, int j, double) {
    const std::size_t c = static_cast<std::size_t>(i) * grid.corners + j;
    // Corners on a shared edge add to both faces' sums.
    for (int layer = 0; layer < grid.layers; ++layer) sums[layer] += grid.weights[layer * count + c];
  });
  return static_cast<int32_t>(std::max_element(sums.begin(), sums.end()) - sums.begin());
}

EdgeQuad GroundSurface::Quad(const GroundTin& tin, int32_t t, int k) const {
  const TinTriangle& tri = tin.Triangles()[t];
  // Edge k runs from v[k] to v[k+1], so c is the corner across it; n[k] names the neighbour over
  // the edge, which must exist as it is indexed next.
  EdgeQuad quad{t, tri.n[k], k, {tri.v[k], tri.v[(k + 1) % 3], tri.v[(k + 2) % 3], -1}};
  const TinTriangle& other = tin.Triangles()[quad.u];
  for (int m = 0; m < 3; ++m) {
    // d is the neighbour's vertex that is neither a nor b.
    if (other.v[m] != quad.vertices[0] && other.v[m] != quad.vertices[1]) quad.vertices[3] = other.v[m];
  }
  return quad;
}

GroundSurface::Fold GroundSurface::Measure(const GroundTin& tin, const EdgeQuad& quad, int32_t v,
                                           double z) const {
  std::array<Vec, 4> p;
  // reach starts at 1, so the flat bound never falls below that of unit-sized coordinates.
  double reach = 1;
  for (int q = 0; q < 4; ++q) {
    const TinVertex& vertex = tin.Vertices()[quad.vertices[q]];
    p[q] = Point(vertex);
    if (quad.vertices[q] == v) p[q][2] = z;
    reach = std::max({reach, std::abs(p[q][0]), std::abs(p[q][1]), std::abs(p[q][2])});
  }
  const Vec edge = Minus(p[1], p[0]);
  const Vec n1 = Cross(edge, Minus(p[2], p[0]));
  const Vec n2 = Cross(Minus(p[0], p[1]), Minus(p[3], p[1]));
  const Vec across = Cross(n1, n2);
  // atan2 of the normals' cross length against their dot keeps small angles accurate.
  const double angle = std::atan2(std::sqrt(Dot(across, across)), Dot(n1, n2)) * 180 / std::numbers::pi;
  // The larger distance of a far corner from the other face's plane.
  const double apart = std::max(std::abs(Dot(n1, Minus(p[3], p[0]))) / std::sqrt(Dot(n1, n1)),
                                std::abs(Dot(n2, Minus(p[2], p[0]))) / std::sqrt(Dot(n2, n2)));
  // The sign follows whether n1 × n2 points along a to b. With reach 1000 the flat bound is 0.8 *
  // 4 * 1000 * 2^-24, about 0.00019.
  return {Dot(across, edge) < 0 ? -angle : angle,
          angle < kFlatShare * kSamePlaneDegrees && apart <= kFlatShare * 4 * reach * 0x1p-24};
}

GroundSurface::Fold GroundSurface::FoldAt(const GroundTin& tin, int32_t t, int k) const {
  // v = -1 matches no vertex, so the quad is measured as it stands.
  Fold fold = Measure(tin, Quad(tin, t, k), -1, 0);
  fold.degrees = std::abs(fold.degrees);
  return fold;
}

bool GroundSurface::IsBad(const Fold& fold) const {
  return !fold.flat && fold.degrees < kFoldMargin * settings.minFoldDegrees;
}

std::vector<double> GroundSurface::Targets(const GroundTin& tin, const EdgeQuad& quad, int32_t v) const {
  // Seven slots: 0 is the plane, then each aim's positive and negative fold, so 1.05 fills slots 1
  // and 2 and 3.15 fills slots 5 and 6.
  std::vector<double> targets(1 + 2 * std::size(kFoldAims), NAN);
  // One plane: v on the plane of the other three corners.
  std::array<const TinVertex*, 3> others{};
  int n = 0;
  for (int32_t q : quad.vertices) {
    if (q != v) others[n++] = &tin.Vertices()[q];
  }
  const TinVertex& at = tin.Vertices()[v];
  const int64_t area = GroundTin::Orient(*others[0], *others[1], *others[2]);
  // The weights extrapolate when v lies outside the other three; a zero area leaves slot 0 NaN.
  if (area != 0) {
    const double w0 = double(GroundTin::Orient(*others[1], *others[2], at.i, at.j));
    const double w1 = double(GroundTin::Orient(*others[2], *others[0], at.i, at.j));
    const double w2 = double(GroundTin::Orient(*others[0], *others[1], at.i, at.j));
    targets[0] = (w0 * others[0]->z + w1 * others[1]->z + w2 * others[2]->z) / double(area);
  }
  // Folded enough either way: the fold is nearly linear in the height over the small distances
  // involved, so two secant steps land close enough for the check that follows.
  const double step = std::max(1e-3, 0.01 * settings.tolerance);
  // Example: minimum 10, now 4 degrees, slope 2 degrees per unit. The aim 10.5 first moves z up by
  // 3.25, then one more step with the same slope removes the remaining difference.
  const double now = SignedFold(tin, quad, v, at.z);
  const double slope = (SignedFold(tin, quad, v, at.z + step) - now) / step;
  // A slope near zero or NaN gives no usable step, so only the plane height is returned.
  if (!(std::abs(slope) > 1e-12)) return targets;
  std::size_t next = 1;
  for (double times : kFoldAims) {
    for (double sign : {1.0, -1.0}) {
      const double aim = sign * times * settings.minFoldDegrees;
      double z = at.z + (aim - now) / slope;
      z += (aim - SignedFold(tin, quad, v, z)) / slope;
      // A non-finite height leaves its slot NaN, but next still advances, so each aim keeps its
      // fixed slot.
      if (std::isfinite(z)) targets[next] = z;
      ++next;
    }
  }
  return targets;
}
