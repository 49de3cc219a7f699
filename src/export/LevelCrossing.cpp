/*
 * Finds pairs of faces that cross or lie on each other, where at least one face belongs to an
 * object. Each triangle's axis-aligned box is computed once. The object triangles are then filed
 * by their boxes' x and y into a uniform grid, and every triangle of the mesh asks the grid for
 * the object triangles whose boxes meet its own. Each such pair goes to ContactOf, and any contact
 * other than none becomes an error naming both triangles. Ground and sky triangles are never in
 * the grid, so they are only ever tested against objects.
 */
#include "export/LevelCrossing.h"

#include <algorithm>
#include <cmath>

#include "export/ExactGeometry.h"

namespace {
struct Box {
  std::array<float, 3> low, high;
  // Boxes that share only a face, an edge or a corner still meet; only a gap on some axis keeps
  // them apart.
  bool Meets(const Box& o) const {
    for (int a = 0; a < 3; ++a) {
      if (high[a] < o.low[a] || o.high[a] < low[a]) return false;
    }
    return true;
  }
};

Box BoxOf(const LevelTriangle& t) {
  // Starting low at infinity and high at minus infinity lets the first corner set both bounds.
  Box box{{INFINITY, INFINITY, INFINITY}, {-INFINITY, -INFINITY, -INFINITY}};
  for (const LevelCorner& c : t.corners) {
    const float p[3] = {c.position.x, c.position.y, c.position.z};
    for (int a = 0; a < 3; ++a) {
      box.low[a] = std::min(box.low[a], p[a]);
      box.high[a] = std::max(box.high[a], p[a]);
    }
  }
  return box;
}

TriangleCorners CornersOf(const LevelTriangle& t) {
  return {t.corners[0].position, t.corners[1].position, t.corners[2].position};
}

// The objects' triangles by where they stand on a grid across the objects' spread, cells near
// their typical width: a face meets only the few object triangles near it instead of every one.
class ObjectGrid {
 public:
  ObjectGrid(const LevelMesh& mesh, const std::vector<Box>& boxes) : boxes_(boxes), stamp_(boxes.size(), -1) {
    std::vector<int32_t> objects;
    double width = 0;
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
      if (mesh.triangles[t].part != LevelPart::Object) continue;
      const Box& b = boxes[t];
      objects.push_back(static_cast<int32_t>(t));
      // Each box adds the larger of its x and y spans; divided by the count below, this gives the
      // typical width.
      width += std::max(b.high[0] - b.low[0], b.high[1] - b.low[1]);
      // Only x and y are gridded; height is left to the full box test in Near.
      for (int a = 0; a < 2; ++a) {
        low_[a] = std::min(low_[a], double(b.low[a]));
        high_[a] = std::max(high_[a], double(b.high[a]));
      }
    }
    // With no object triangles, inCell_ stays empty and Near returns at once.
    if (objects.empty()) return;
    // At most kMostCells cells a side, whatever the spread.
    constexpr double kMostCells = 512;
    // Example: 1000 object triangles whose widths sum to 2000 give 2, and an x spread of 4096
    // gives 4096 / 512 = 8, so the side is 8 and x has 4096 / 8 + 1 = 513 cells. The floor of 1.0
    // keeps the side at least one file unit.
    side_ = std::max(
        {width / objects.size(), (high_[0] - low_[0]) / kMostCells, (high_[1] - low_[1]) / kMostCells, 1.0});
    // The + 1 gives at least one cell even when the spread on an axis is zero.
    for (int a = 0; a < 2; ++a) cells_[a] = static_cast<int32_t>((high_[a] - low_[a]) / side_) + 1;
    // Count, then fill: each cell's triangles lie together in one array.
    first_.assign(static_cast<std::size_t>(cells_[0]) * cells_[1] + 1, 0);
    // Visits every cell that each object triangle's box covers, in the same order on both passes,
    // so the count pass and the fill pass agree. A triangle is listed in every cell it covers.
    auto each = [&](auto&& use) {
      for (int32_t t : objects) {
        const auto [x0, y0, x1, y1] = Cells(boxes[t]);
        for (int32_t x = x0; x <= x1; ++x) {
          for (int32_t y = y0; y <= y1; ++y) use(static_cast<std::size_t>(x) * cells_[1] + y, t);
        }
      }
    };
    each([&](std::size_t cell, int32_t) { ++first_[cell + 1]; });
    // Counts sit one place ahead of their cell, so the running sum turns them into start offsets.
    // Example: counts 2, 0, 3 for cells 0 to 2 become first_ = 0, 2, 2, 5.
    for (std::size_t c = 1; c < first_.size(); ++c) first_[c] += first_[c - 1];
    inCell_.resize(first_.back());
    // Each cell's write position, starting at its offset and moved on as it is filled.
    std::vector<int32_t> next(first_.begin(), first_.end() - 1);
    each([&](std::size_t cell, int32_t t) { inCell_[next[cell]++] = t; });
  }

  // Calls use(o) once for each object triangle o from `from` on whose box meets `box`; `query`
  // names the caller's triangle, whichever it is, and must differ from the last call's.
  template <typename Use>
  void Near(const Box& box, int32_t query, int32_t from, Use&& use) {
    // Without this, a box wholly outside the objects' spread would be clamped onto the border
    // cells.
    if (inCell_.empty() || box.high[0] < low_[0] || box.low[0] > high_[0] || box.high[1] < low_[1] ||
        box.low[1] > high_[1])
      return;
    const auto [x0, y0, x1, y1] = Cells(box);
    for (int32_t x = x0; x <= x1; ++x) {
      for (int32_t y = y0; y <= y1; ++y) {
        const std::size_t cell = static_cast<std::size_t>(x) * cells_[1] + y;
        for (int32_t i = first_[cell]; i < first_[cell + 1]; ++i) {
          const int32_t o = inCell_[i];
          // A triangle filed in several of the box's cells would otherwise be met once per cell.
          // The stamp records the query that last met it, so no query may repeat the previous one.
          // `o < from` skips the lower indexes.
          if (o < from || stamp_[o] == query || !boxes_[o].Meets(box)) continue;
          stamp_[o] = query;
          use(o);
        }
      }
    }
  }

 private:
  std::array<int32_t, 4> Cells(const Box& box) const {
    auto cell = [&](float v, int a) {
      // Clamping sends coordinates past the spread to the border cells. Because the value is
      // non-negative after the clamp, the cast truncates to the cell's floor.
      return static_cast<int32_t>(std::clamp((double(v) - low_[a]) / side_, 0.0, double(cells_[a] - 1)));
    };
    return {cell(box.low[0], 0), cell(box.low[1], 1), cell(box.high[0], 0), cell(box.high[1], 1)};
  }

  const std::vector<Box>& boxes_;
  std::array<double, 2> low_{INFINITY, INFINITY}, high_{-INFINITY, -INFINITY};
  double side_ = 1;
  std::array<int32_t, 2> cells_{0, 0};
  std::vector<int32_t> first_, inCell_;  // cell c's triangles: inCell_[first_[c] .. first_[c + 1])
  std::vector<int32_t> stamp_;           // the query that last met each triangle
};

LevelPoint Centre(const LevelTriangle& t) {
  const auto& c = t.corners;
  return {(c[0].position.x + c[1].position.x + c[2].position.x) / 3,
          (c[0].position.y + c[1].position.y + c[2].position.y) / 3,
          (c[0].position.z + c[1].position.z + c[2].position.z) / 3};
}
}  // namespace

std::vector<LevelProblem> FindCrossingFaces(const LevelMesh& mesh) {
  const std::size_t count = mesh.triangles.size();
  std::vector<Box> boxes(count);
  for (std::size_t t = 0; t < count; ++t) boxes[t] = BoxOf(mesh.triangles[t]);
  ObjectGrid grid(mesh, boxes);
  std::vector<LevelProblem> problems;
  // Ground and sky triangles also ask, but only object triangles can answer.
  for (std::size_t t = 0; t < count; ++t) {
    const bool object = mesh.triangles[t].part == LevelPart::Object;
    // Each pair of object triangles once.
    const auto from = static_cast<int32_t>(object ? t + 1 : 0);
    // The loop index is the query, so it differs on every call, as Near requires.
    grid.Near(boxes[t], static_cast<int32_t>(t), from, [&](int32_t o) {
      const auto other = static_cast<std::size_t>(o);
      const FaceContact contact = ContactOf(CornersOf(mesh.triangles[t]), CornersOf(mesh.triangles[other]));
      if (contact == FaceContact::None) return;
      const bool crossing = contact == FaceContact::Cross;
      problems.push_back(
          {crossing ? "crossing" : "overlap",
           ProblemSeverity::Error,
           DescribeTriangle(mesh, t) + " and " + DescribeTriangle(mesh, other),
           crossing ? "the faces cross each other, which the compiler refuses in collision faces: move the "
                      "object clear, or export with its objects joined to the ground"
                    : "the faces lie on each other in one plane, which the compiler refuses: move one off "
                      "the other, or export with the objects joined to the ground",
           {t, other},
           Centre(mesh.triangles[other])});
    });
  }
  return problems;
}
