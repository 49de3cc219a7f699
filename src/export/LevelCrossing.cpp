#include "export/LevelCrossing.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "export/ExactGeometry.h"

namespace {
struct Box {
  std::array<float, 3> low, high;
  bool Meets(const Box& o) const {
    for (int a = 0; a < 3; ++a) {
      if (high[a] < o.low[a] || o.high[a] < low[a]) return false;
    }
    return true;
  }
};

Box BoxOf(const LevelTriangle& t) {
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

// The objects' triangles in cubes of a side near their typical size, so that a face meets only
// the few object triangles near it instead of every one.
class ObjectGrid {
 public:
  ObjectGrid(const LevelMesh& mesh, const std::vector<Box>& boxes) : boxes_(boxes), stamp_(boxes.size(), -1) {
    double extent = 0;
    std::size_t objects = 0;
    float largest = 0;
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
      if (mesh.triangles[t].part != LevelPart::Object) continue;
      const Box& b = boxes[t];
      const float size = std::max({b.high[0] - b.low[0], b.high[1] - b.low[1], b.high[2] - b.low[2]});
      extent += size;
      largest = std::max(largest, size);
      ++objects;
    }
    if (objects == 0) return;
    // A large face spans at most 32 cubes a side.
    side_ = std::max({extent / objects, double(largest) / 32, 1.0});
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
      if (mesh.triangles[t].part != LevelPart::Object) continue;
      const auto [low, high] = Cubes(boxes[t]);
      for (int64_t x = low[0]; x <= high[0]; ++x) {
        for (int64_t y = low[1]; y <= high[1]; ++y) {
          for (int64_t z = low[2]; z <= high[2]; ++z) cubes_[Key(x, y, z)].push_back(static_cast<int32_t>(t));
        }
      }
    }
  }

  // Calls use(o) once for each object triangle o whose box meets `box`.
  template <typename Use>
  void Near(const Box& box, int32_t query, Use&& use) {
    if (cubes_.empty()) return;
    auto visit = [&](const std::vector<int32_t>& triangles) {
      for (int32_t o : triangles) {
        if (stamp_[o] == query || !boxes_[o].Meets(box)) continue;
        stamp_[o] = query;
        use(o);
      }
    };
    const auto [low, high] = Cubes(box);
    // A face larger than the objects' spread (a roof, a large ground face) looks through the
    // occupied cubes rather than every cube it spans.
    const double spanned =
        double(high[0] - low[0] + 1) * double(high[1] - low[1] + 1) * double(high[2] - low[2] + 1);
    if (spanned > static_cast<double>(cubes_.size())) {
      for (const auto& [key, triangles] : cubes_) visit(triangles);
      return;
    }
    for (int64_t x = low[0]; x <= high[0]; ++x) {
      for (int64_t y = low[1]; y <= high[1]; ++y) {
        for (int64_t z = low[2]; z <= high[2]; ++z) {
          auto found = cubes_.find(Key(x, y, z));
          if (found != cubes_.end()) visit(found->second);
        }
      }
    }
  }

 private:
  using Cube = std::array<int64_t, 3>;
  std::pair<Cube, Cube> Cubes(const Box& box) const {
    Cube low, high;
    for (int a = 0; a < 3; ++a) {
      low[a] = Axis(box.low[a]);
      high[a] = Axis(box.high[a]);
    }
    return {low, high};
  }
  int64_t Axis(float v) const { return static_cast<int64_t>(std::clamp(std::floor(v / side_), -1e6, 1e6)); }
  static uint64_t Key(int64_t x, int64_t y, int64_t z) {
    // Each axis within ±2^20 cubes.
    return (uint64_t(x + (1 << 20)) << 42) | (uint64_t(y + (1 << 20)) << 21) | uint64_t(z + (1 << 20));
  }

  const std::vector<Box>& boxes_;
  double side_ = 1;
  std::unordered_map<uint64_t, std::vector<int32_t>> cubes_;
  std::vector<int32_t> stamp_;  // the query that last met each triangle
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
  for (std::size_t t = 0; t < count; ++t) {
    const bool object = mesh.triangles[t].part == LevelPart::Object;
    grid.Near(boxes[t], static_cast<int32_t>(t), [&](int32_t o) {
      const auto other = static_cast<std::size_t>(o);
      if (object && other <= t) return;  // each pair of object triangles once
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
