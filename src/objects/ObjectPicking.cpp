#include "objects/ObjectPicking.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "objects/EObject.h"

namespace {
constexpr float NoHit = std::numeric_limits<float>::infinity();

struct Segment {
  float o[3];  // start
  float d[3];  // end - start: hits are at fractions in (0, 1)
};

Segment MakeSegment(const D3DVECTOR& start, const D3DVECTOR& end) {
  return {{start.x, start.y, start.z}, {end.x - start.x, end.y - start.y, end.z - start.z}};
}

// A triangle as the test reads it: one corner and the two edges leaving it.
struct Corner {
  float v0[3], e1[3], e2[3];
};

Corner CornerOf(const ObjTriangle& t) {
  const LitVertex &a = t.World[0], &b = t.World[1], &c = t.World[2];
  return {{a.x, a.y, a.z}, {b.x - a.x, b.y - a.y, b.z - a.z}, {c.x - a.x, c.y - a.y, c.z - a.z}};
}

// The fraction along the segment where it meets the triangle (either side), NoHit otherwise.
// Without branches, so that a loop over many segments runs in vector registers; every caller
// gets the same answer from the same arithmetic. A degenerate triangle divides by zero and
// fails every comparison.
inline float TriangleHit(const Corner& c, const float o[3], const float d[3]) {
  const float px = d[1] * c.e2[2] - d[2] * c.e2[1];
  const float py = d[2] * c.e2[0] - d[0] * c.e2[2];
  const float pz = d[0] * c.e2[1] - d[1] * c.e2[0];
  const float inverse = 1.0f / (c.e1[0] * px + c.e1[1] * py + c.e1[2] * pz);
  const float sx = o[0] - c.v0[0], sy = o[1] - c.v0[1], sz = o[2] - c.v0[2];
  const float u = (sx * px + sy * py + sz * pz) * inverse;
  const float qx = sy * c.e1[2] - sz * c.e1[1];
  const float qy = sz * c.e1[0] - sx * c.e1[2];
  const float qz = sx * c.e1[1] - sy * c.e1[0];
  const float v = (d[0] * qx + d[1] * qy + d[2] * qz) * inverse;
  const float t = (c.e2[0] * qx + c.e2[1] * qy + c.e2[2] * qz) * inverse;
  const bool hit = u >= 0 && v >= 0 && u + v <= 1 && t > 0 && t < 1;
  return hit ? t : NoHit;
}

float NearestHit(const EObject& object, const Segment& s) {
  float best = NoHit;
  for (const ObjTriangle& t : object.Triangles()) best = std::min(best, TriangleHit(CornerOf(t), s.o, s.d));
  return best;
}

// Box margins and the slack of the nearest-first cut: the float triangle test may accept a
// point a little outside the exact triangle or put it a little nearer, so boxes are grown and
// a box is passed over only when it starts clearly beyond the best hit.
constexpr float BoxMargin = 1.0f;
constexpr float BoxMarginRelative = 1e-4f;
constexpr double CutSlack = 1e-4;

// Where the segment enters the box, as a fraction; NaN when it misses it.
double Entry(const float lo[3], const float hi[3], const Segment& s) {
  double from = 0, to = 1;
  for (int a = 0; a < 3; ++a) {
    const double o = s.o[a], d = s.d[a];
    if (d == 0) {
      if (o < lo[a] || o > hi[a]) return std::nan("");
      continue;
    }
    double t0 = (lo[a] - o) / d, t1 = (hi[a] - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    from = std::max(from, t0), to = std::min(to, t1);
    if (from > to) return std::nan("");
  }
  return from;
}

struct GrownBox {
  float lo[3], hi[3];
  bool empty;  // no triangles
};

// The box of the object's drawn triangles, grown by the margins.
GrownBox GrownBoxOf(const EObject& object) {
  GrownBox box{{NoHit, NoHit, NoHit}, {-NoHit, -NoHit, -NoHit}, object.Triangles().empty()};
  for (const ObjTriangle& t : object.Triangles()) {
    for (const LitVertex& v : t.World) {
      const float p[3] = {v.x, v.y, v.z};
      for (int a = 0; a < 3; ++a)
        box.lo[a] = std::min(box.lo[a], p[a]), box.hi[a] = std::max(box.hi[a], p[a]);
    }
  }
  for (int a = 0; a < 3 && !box.empty; ++a) {
    const float margin =
        BoxMargin + BoxMarginRelative * (box.hi[a] - box.lo[a] + std::fabs(box.lo[a]) + std::fabs(box.hi[a]));
    box.lo[a] -= margin, box.hi[a] += margin;
  }
  return box;
}
}  // namespace

std::optional<ObjectHit> PickObjectBruteForce(const std::vector<std::unique_ptr<EObject>>& objects,
                                              const D3DVECTOR& Start, const D3DVECTOR& End) {
  const Segment s = MakeSegment(Start, End);
  float best = NoHit;
  int index = -1;
  for (std::size_t k = 0; k < objects.size(); ++k) {
    const float t = NearestHit(*objects[k], s);
    if (t < best) best = t, index = static_cast<int>(k);
  }
  if (index < 0) return std::nullopt;
  return ObjectHit{index, best};
}

std::vector<std::optional<ObjectHit>> PickObjectsBruteForce(
    const std::vector<std::unique_ptr<EObject>>& objects, const std::vector<D3DVECTOR>& starts,
    const std::vector<D3DVECTOR>& ends) {
  const std::size_t n = std::min(starts.size(), ends.size());
  // The segments one coordinate at a time, so the inner loop reads them in order.
  std::vector<float> o[3], d[3];
  for (int a = 0; a < 3; ++a) o[a].resize(n), d[a].resize(n);
  for (std::size_t r = 0; r < n; ++r) {
    const Segment s = MakeSegment(starts[r], ends[r]);
    for (int a = 0; a < 3; ++a) o[a][r] = s.o[a], d[a][r] = s.d[a];
  }
  std::vector<float> best(n, NoHit);
  std::vector<int> index(n, -1);
  std::vector<std::size_t> meeting;
  for (std::size_t k = 0; k < objects.size(); ++k) {
    const GrownBox box = GrownBoxOf(*objects[k]);
    meeting.clear();
    for (std::size_t r = 0; r < n; ++r) {
      const Segment s{{o[0][r], o[1][r], o[2][r]}, {d[0][r], d[1][r], d[2][r]}};
      if (!box.empty && !std::isnan(Entry(box.lo, box.hi, s))) meeting.push_back(r);
    }
    if (meeting.empty()) continue;
    for (const ObjTriangle& triangle : objects[k]->Triangles()) {
      const Corner c = CornerOf(triangle);
      for (std::size_t r : meeting) {
        const float so[3] = {o[0][r], o[1][r], o[2][r]}, sd[3] = {d[0][r], d[1][r], d[2][r]};
        const float t = TriangleHit(c, so, sd);
        const bool nearer = t < best[r];
        best[r] = nearer ? t : best[r];
        index[r] = nearer ? static_cast<int>(k) : index[r];
      }
    }
  }
  std::vector<std::optional<ObjectHit>> hits(n);
  for (std::size_t r = 0; r < n; ++r) {
    if (index[r] >= 0) hits[r] = ObjectHit{index[r], best[r]};
  }
  return hits;
}

void ObjectPicker::Refresh(const std::vector<std::unique_ptr<EObject>>& objects) {
  bool same = measured_.size() == objects.size();
  for (std::size_t k = 0; same && k < objects.size(); ++k) {
    same = measured_[k].object == objects[k].get() && measured_[k].stamp == objects[k]->PlacementStamp();
  }
  if (same) return;

  // Objects that only changed places in the table keep their measurements.
  std::unordered_map<const EObject*, const Measured*> before;
  for (const Measured& m : measured_) before.emplace(m.object, &m);
  std::vector<Measured> now;
  now.reserve(objects.size());
  for (const auto& object : objects) {
    const auto found = before.find(object.get());
    if (found != before.end() && found->second->stamp == object->PlacementStamp()) {
      now.push_back(*found->second);
      continue;
    }
    const GrownBox grown = GrownBoxOf(*object);
    Measured m{object.get(), object->PlacementStamp(), {}, grown.empty};
    std::copy(grown.lo, grown.lo + 3, m.box.lo), std::copy(grown.hi, grown.hi + 3, m.box.hi);
    now.push_back(m);
  }
  measured_ = std::move(now);

  order_.clear();
  for (std::size_t k = 0; k < measured_.size(); ++k) {
    if (!measured_[k].empty) order_.push_back(static_cast<int>(k));
  }
  nodes_.clear();
  if (!order_.empty()) BuildNode(0, static_cast<int>(order_.size()));
}

int ObjectPicker::BuildNode(int first, int count) {
  constexpr int LeafSize = 4;
  const int at = static_cast<int>(nodes_.size());
  nodes_.push_back({});
  Box box{{NoHit, NoHit, NoHit}, {-NoHit, -NoHit, -NoHit}};
  for (int i = first; i < first + count; ++i) {
    const Box& b = measured_[order_[i]].box;
    for (int a = 0; a < 3; ++a)
      box.lo[a] = std::min(box.lo[a], b.lo[a]), box.hi[a] = std::max(box.hi[a], b.hi[a]);
  }
  if (count <= LeafSize) {
    nodes_[at] = {box, first, count, -1, -1};
    return at;
  }
  // Halves of the objects along the axis where their centres spread most.
  auto centre = [this](int k, int a) { return measured_[k].box.lo[a] + measured_[k].box.hi[a]; };
  int axis = 0;
  float widest = -1;
  for (int a = 0; a < 3; ++a) {
    float lo = NoHit, hi = -NoHit;
    for (int i = first; i < first + count; ++i)
      lo = std::min(lo, centre(order_[i], a)), hi = std::max(hi, centre(order_[i], a));
    if (hi - lo > widest) widest = hi - lo, axis = a;
  }
  const int half = count / 2;
  std::nth_element(order_.begin() + first, order_.begin() + first + half, order_.begin() + first + count,
                   [&](int p, int q) { return centre(p, axis) < centre(q, axis); });
  const int left = BuildNode(first, half);
  const int right = BuildNode(first + half, count - half);
  nodes_[at] = {box, 0, 0, left, right};
  return at;
}

std::optional<ObjectHit> ObjectPicker::Pick(const std::vector<std::unique_ptr<EObject>>& objects,
                                            const D3DVECTOR& Start, const D3DVECTOR& End) {
  Refresh(objects);
  if (nodes_.empty()) return std::nullopt;
  const Segment s = MakeSegment(Start, End);
  float best = NoHit;
  int index = -1;
  auto beyondBest = [&](double entry) { return std::isnan(entry) || entry > best + CutSlack * (1 + best); };

  struct Pending {
    int node;
    double entry;
  };
  std::vector<Pending> stack;
  stack.push_back({0, Entry(nodes_[0].box.lo, nodes_[0].box.hi, s)});
  while (!stack.empty()) {
    const Pending p = stack.back();
    stack.pop_back();
    if (beyondBest(p.entry)) continue;
    const Node& node = nodes_[p.node];
    if (node.left < 0) {
      for (int i = node.first; i < node.first + node.count; ++i) {
        const int k = order_[i];
        if (beyondBest(Entry(measured_[k].box.lo, measured_[k].box.hi, s))) continue;
        const float t = NearestHit(*objects[k], s);
        if (t < best || (t == best && t != NoHit && k < index)) best = t, index = k;
      }
      continue;
    }
    Pending near{node.left, Entry(nodes_[node.left].box.lo, nodes_[node.left].box.hi, s)};
    Pending far{node.right, Entry(nodes_[node.right].box.lo, nodes_[node.right].box.hi, s)};
    if (std::isnan(near.entry) || (!std::isnan(far.entry) && far.entry < near.entry)) std::swap(near, far);
    stack.push_back(far);
    stack.push_back(near);
  }
  if (index < 0) return std::nullopt;
  return ObjectHit{index, best};
}
