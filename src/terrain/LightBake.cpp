#include "terrain/LightBake.h"

#include "terrain/ParallelFor.h"
#include "terrain/TerrainRays.h"

namespace {
// Whether two lights cast the very same rays.
bool SameRays(const LightSource& a, const LightSource& b) {
  if (a.Kind != b.Kind) return false;
  return a.Kind == PointLight ? a.Position == b.Position : a.Direction == b.Direction;
}

// The grid corner, (n + 1)·i + j for corner (i, j), under vertex k of face (a, b).
int CornerOf(int a, int b, int k, int n) {
  static constexpr int di[6] = {-1, 0, 0, -1, 0, -1}, dj[6] = {-1, -1, 0, -1, 0, 0};
  return (a + di[k]) * (n + 1) + (b + dj[k]);
}
}  // namespace

void LightBake::Apply(TerrainMesh& mesh, std::span<const LightSource> lights) {
  lastTraced_ = 0;
  if (lights.empty()) {
    traces_.clear();
    return;
  }
  const int n = mesh.GridSize(), side = n + 1;
  std::vector<D3DVECTOR> corners(static_cast<std::size_t>(side) * side);
  for (int a = 1; a <= n; ++a) {
    for (int b = 1; b <= n; ++b) {
      for (int k = 0; k < 6; ++k) {
        const LitVertex& v = mesh.Face(a, b).Vert[k];
        corners[CornerOf(a, b, k, n)] = {v.x, v.y, v.z};
      }
    }
  }

  // Keep the traces of lights that still cast the same rays, whatever their colour or place in
  // the list; trace the rest.
  std::vector<Trace> kept = std::move(traces_);
  std::vector<bool> used(kept.size(), false);
  traces_.clear();
  std::vector<std::size_t> fresh;
  for (const LightSource& light : lights) {
    if (!CastsRays(light)) continue;
    std::size_t k = 0;
    while (k < kept.size() && (used[k] || !SameRays(kept[k].light, light))) ++k;
    if (k < kept.size()) {
      used[k] = true;
      traces_.push_back({light, std::move(kept[k].reaches)});
    } else {
      fresh.push_back(traces_.size());
      traces_.push_back({light, std::vector<uint8_t>(corners.size())});
    }
  }
  lastTraced_ = static_cast<int>(fresh.size());
  const double clear = ClearDistance(mesh);
  ParallelFor(static_cast<int>(fresh.size()) * side, [&](int item) {
    Trace& trace = traces_[fresh[item / side]];
    for (int c = (item % side) * side, end = c + side; c < end; ++c)
      trace.reaches[c] = LightReaches(mesh, trace.light, corners[c], RayCollision, clear);
  });

  std::vector<const uint8_t*> reaches(lights.size(), nullptr);
  for (std::size_t l = 0, t = 0; l < lights.size(); ++l) {
    if (CastsRays(lights[l])) reaches[l] = traces_[t++].reaches.data();
  }
  ParallelFor(n, [&](int row) {
    const int a = row + 1;
    for (int b = 1; b <= n; ++b) {
      TerrainFace& f = mesh.Face(a, b);
      // Vertices 3 and 4 repeat 0 and 2.
      for (int k : {0, 1, 2, 5}) {
        const int corner = CornerOf(a, b, k, n);
        f.Vert[k].color = LitColour(f, lights, [&](std::size_t l) { return reaches[l][corner] != 0; });
      }
      f.Vert[3].color = f.Vert[0].color;
      f.Vert[4].color = f.Vert[2].color;
    }
  });
}

std::size_t LightBake::MemoryBytes() const {
  std::size_t bytes = traces_.capacity() * sizeof(Trace);
  for (const Trace& trace : traces_) bytes += trace.reaches.capacity();
  return bytes;
}
