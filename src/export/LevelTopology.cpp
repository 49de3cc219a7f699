/*
 * Numbers each distinct corner position by hashing its bits into an open-addressing table, then
 * lists the triangles at every point in one flat array indexed by offsets. BuildTopology fills
 * points, cornerIds, firstAt and trianglesAt in that order. TrianglesOnEdge reads them and scans
 * only the triangles at one end of the edge.
 */
#include "export/LevelTopology.h"

#include <bit>
#include <cstring>

namespace {
// An open-addressing table from a position's bits to its point: a level has tens of thousands
// of corners and the check must stay within milliseconds.
class PointTable {
 public:
  // A power of two at least twice the corners keeps the table at most half full, so probing always
  // meets an empty slot. For 3 triangles, 9 corners give bit_ceil(34) = 64 slots.
  explicit PointTable(std::size_t corners) : slots_(std::bit_ceil(2 * corners + 16), -1) {}

  int32_t Find(const LevelPoint& p, std::vector<LevelPoint>& points) {
    const std::size_t mask = slots_.size() - 1;
    // Linear probing: an empty slot means the point is new, so it is appended and numbered by its
    // place in `points`.
    for (std::size_t i = Hash(p) & mask;; i = (i + 1) & mask) {
      if (slots_[i] < 0) {
        slots_[i] = static_cast<int32_t>(points.size());
        points.push_back(p);
        return slots_[i];
      }
      if (points[slots_[i]] == p) return slots_[i];
    }
  }

 private:
  static std::size_t Hash(const LevelPoint& p) {
    uint32_t b[3];
    std::memcpy(b, &p, sizeof b);
    // Bits, not values, are hashed, so -0 and +0 would differ; BuildTopology removes -0 first.
    uint64_t h = b[0] * 0x9E3779B97F4A7C15ull;
    h = (h ^ b[1]) * 0xC2B2AE3D27D4EB4Full;
    h = (h ^ b[2]) * 0x165667B19E3779F9ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }

  std::vector<int32_t> slots_;
};

LevelPoint WithoutNegativeZero(LevelPoint p) {
  // -0 + 0 is +0; every other value stays.
  return {p.x + 0.0f, p.y + 0.0f, p.z + 0.0f};
}
}  // namespace

LevelTopology BuildTopology(const LevelMesh& mesh) {
  LevelTopology topology;
  const std::size_t count = mesh.triangles.size();
  PointTable table(3 * count);
  topology.cornerIds.resize(count);
  for (std::size_t t = 0; t < count; ++t) {
    for (int k = 0; k < 3; ++k)
      topology.cornerIds[t][k] =
          table.Find(WithoutNegativeZero(mesh.triangles[t].corners[k].position), topology.points);
  }
  // Triangles by point, a triangle with two corners at one point listed once there.
  topology.firstAt.assign(topology.points.size() + 1, 0);
  auto eachPoint = [&](auto&& use) {
    for (std::size_t t = 0; t < count; ++t) {
      const auto& ids = topology.cornerIds[t];
      for (int k = 0; k < 3; ++k) {
        // For ids {4, 4, 7}, point 4 is used once and point 7 once.
        if ((k < 1 || ids[k] != ids[0]) && (k < 2 || ids[k] != ids[1])) use(ids[k], static_cast<int32_t>(t));
      }
    }
  };
  // Counting pass: the prefix sums turn counts {2, 1} into offsets {0, 2, 3}, and `next` is each
  // point's write cursor.
  eachPoint([&](int32_t p, int32_t) { ++topology.firstAt[p + 1]; });
  for (std::size_t p = 0; p < topology.points.size(); ++p) topology.firstAt[p + 1] += topology.firstAt[p];
  topology.trianglesAt.resize(topology.firstAt.back());
  std::vector<int32_t> next(topology.firstAt.begin(), topology.firstAt.end() - 1);
  eachPoint([&](int32_t p, int32_t t) { topology.trianglesAt[next[p]++] = t; });
  return topology;
}

void LevelTopology::TrianglesOnEdge(int32_t t, int32_t u, int32_t v, std::vector<int32_t>& sameWay,
                                    std::vector<int32_t>& otherWay) const {
  sameWay.clear();
  otherWay.clear();
  for (int32_t i = firstAt[u]; i < firstAt[u + 1]; ++i) {
    const int32_t o = trianglesAt[i];
    if (o == t) continue;
    const auto& ids = cornerIds[o];
    for (int k = 0; k < 3; ++k) {
      if (ids[k] == u && ids[(k + 1) % 3] == v) sameWay.push_back(o);
      if (ids[k] == v && ids[(k + 1) % 3] == u) otherWay.push_back(o);
    }
  }
}
