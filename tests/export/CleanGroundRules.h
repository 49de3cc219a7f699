// The clean ground's rules read straight from written triangles, with no code of the builder's:
// what a reader of the level file would find. Each broken rule comes back as a line of text.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <numeric>
#include <string>
#include <vector>

#include "export/CleanGround.h"

struct WrittenGround {
  std::vector<std::array<double, 3>> points;  // file axes, as read back from the text
  std::vector<std::array<int, 3>> triangles;  // the ground's faces only
  std::vector<int> materials;                 // per face
};

struct RuleReport {
  std::vector<std::string> broken;
  double largestError = 0;
  double smallestFold = 180;  // of the folded edges
};

inline RuleReport CheckCleanGroundRules(const WrittenGround& ground, const GroundGrid& grid,
                                        const CleanGroundSettings& settings) {
  using V = std::array<double, 3>;
  RuleReport report;
  auto fail = [&](const std::string& what) {
    if (report.broken.size() < 20) report.broken.push_back(what);
  };
  auto minus = [](const V& a, const V& b) { return V{a[0] - b[0], a[1] - b[1], a[2] - b[2]}; };
  auto cross = [](const V& a, const V& b) {
    return V{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  };
  auto dot = [](const V& a, const V& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
  auto length = [&](const V& a) { return std::sqrt(dot(a, a)); };
  const auto& p = ground.points;

  // Faces: up, not degenerate, no two corners closer than the compiler's merge distance.
  std::vector<V> normals;
  for (const auto& t : ground.triangles) {
    const V n = cross(minus(p[t[1]], p[t[0]]), minus(p[t[2]], p[t[0]]));
    normals.push_back(n);
    double longest = 0;
    for (int k = 0; k < 3; ++k) {
      const double edge = length(minus(p[t[(k + 1) % 3]], p[t[k]]));
      longest = std::max(longest, edge);
      if (edge < 0.1) fail("two corners of a face closer than 0.1");
    }
    if (!(n[2] > 0)) fail("a face that does not face up");
    if (longest > 0 && length(n) / longest < 0.1) fail("a degenerate face");
  }

  // Edges: at most two faces, run opposite ways; the fold of every inner edge.
  std::map<std::pair<int, int>, std::vector<int>> faces;
  for (std::size_t f = 0; f < ground.triangles.size(); ++f) {
    const auto& t = ground.triangles[f];
    for (int k = 0; k < 3; ++k) faces[{t[k], t[(k + 1) % 3]}].push_back(static_cast<int>(f));
  }
  for (const auto& [edge, list] : faces) {
    if (list.size() > 1) fail("an edge run the same way by two faces");
    const auto other = faces.find({edge.second, edge.first});
    if (other == faces.end() || edge.first > edge.second) continue;
    const V& a = normals[list[0]];
    const V& b = normals[other->second[0]];
    const double fold = std::atan2(length(cross(a, b)), dot(a, b)) * 180 / std::numbers::pi;
    if (fold >= kSamePlaneDegrees) report.smallestFold = std::min(report.smallestFold, fold);
    if (fold >= kSamePlaneDegrees && fold < settings.minFoldDegrees)
      fail("faces folding by " + std::to_string(fold) + " degrees");
  }

  // No corner inside another face's edge (a T-junction), seen from above: corners stand on grid
  // corners, so an edge passes through only the grid corners at whole steps along it.
  std::map<std::pair<long, long>, int> at;
  auto gridOf = [&](const V& q) {
    return std::pair<long, long>{std::lround(q[0] / grid.cellSize), std::lround(q[1] / grid.cellSize)};
  };
  for (const auto& t : ground.triangles) {
    for (int q : t) at[gridOf(p[q])] = q;
  }
  for (const auto& [edge, list] : faces) {
    const auto [i0, j0] = gridOf(p[edge.first]);
    const auto [i1, j1] = gridOf(p[edge.second]);
    const long steps = std::gcd(std::abs(i1 - i0), std::abs(j1 - j0));
    for (long s = 1; s < steps; ++s) {
      if (at.count({i0 + s * (i1 - i0) / steps, j0 + s * (j1 - j0) / steps}))
        fail("a corner inside another face's edge");
    }
  }

  // Every grid corner within the tolerance, straight up or down, and covered by a face.
  const int n = grid.corners;
  std::vector<double> surface(static_cast<std::size_t>(n) * n, NAN);
  const std::size_t count = static_cast<std::size_t>(n) * n;
  for (std::size_t f = 0; f < ground.triangles.size(); ++f) {
    const auto& t = ground.triangles[f];
    // The face's layer: the largest summed weight over the corners it covers, the lower on a tie.
    std::vector<long> sums(grid.layers, 0);
    const V &a = p[t[0]], &b = p[t[1]], &c = p[t[2]];
    const double area = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
    const double cell = grid.cellSize;
    const int i0 = static_cast<int>(std::floor(std::min({a[0], b[0], c[0]}) / cell - 1e-6));
    const int i1 = static_cast<int>(std::ceil(std::max({a[0], b[0], c[0]}) / cell + 1e-6));
    const int j0 = static_cast<int>(std::floor(std::min({a[1], b[1], c[1]}) / cell - 1e-6));
    const int j1 = static_cast<int>(std::ceil(std::max({a[1], b[1], c[1]}) / cell + 1e-6));
    for (int i = std::max(i0, 0); i <= std::min(i1, n - 1); ++i) {
      for (int j = std::max(j0, 0); j <= std::min(j1, n - 1); ++j) {
        const double x = double(static_cast<float>(double(i) * cell)),
                     y = double(static_cast<float>(double(j) * cell));
        const double wa = ((b[0] - x) * (c[1] - y) - (b[1] - y) * (c[0] - x)) / area;
        const double wb = ((c[0] - x) * (a[1] - y) - (c[1] - y) * (a[0] - x)) / area;
        const double wc = 1 - wa - wb;
        if (wa < -1e-9 || wb < -1e-9 || wc < -1e-9) continue;
        surface[static_cast<std::size_t>(i) * n + j] = wa * a[2] + wb * b[2] + wc * c[2];
        for (int layer = 0; layer < grid.layers && !grid.weights.empty(); ++layer)
          sums[layer] += grid.weights[layer * count + static_cast<std::size_t>(i) * n + j];
      }
    }
    const int heaviest = static_cast<int>(std::max_element(sums.begin(), sums.end()) - sums.begin());
    if (f < ground.materials.size() && ground.materials[f] != heaviest)
      fail("a face of layer " + std::to_string(ground.materials[f]) + " where layer " +
           std::to_string(heaviest) + " weighs most");
  }
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const double z = surface[static_cast<std::size_t>(i) * n + j];
      if (std::isnan(z)) {
        fail("a grid corner no face covers");
        continue;
      }
      const double error = std::abs(z - grid.Height(i, j));
      report.largestError = std::max(report.largestError, error);
      if (error > settings.tolerance) fail("a corner " + std::to_string(error) + " from the ground");
    }
  }
  if (ground.triangles.size() > static_cast<std::size_t>(2 * (n - 1) * (n - 1)))
    fail("more faces than the grid's");
  return report;
}
