#include "terrain/LightBake.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "platform/ParallelFor.h"
#include "terrain/TerrainRays.h"

namespace {
std::vector<D3DVECTOR> Corners(const TerrainMesh& mesh) {
  const int n = mesh.GridSize(), side = n + 1;
  std::vector<D3DVECTOR> corners(static_cast<std::size_t>(side) * side);
  for (int i = 0; i <= n; ++i) {
    for (int j = 0; j <= n; ++j) corners[i * side + j] = mesh.CornerPosition(i, j);
  }
  return corners;
}

// A fingerprint of the ground's shape (FNV-1a over the corner coordinates): traces cast on
// other ground are never reused, whoever kept them.
uint64_t GroundPrint(std::span<const D3DVECTOR> corners) {
  uint64_t print = 14695981039346656037ull;
  for (const D3DVECTOR& corner : corners) {
    for (float coordinate : {corner.x, corner.y, corner.z}) {
      print ^= std::bit_cast<uint32_t>(coordinate);
      print *= 1099511628211ull;
    }
  }
  return print;
}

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

double Distance(const D3DVECTOR& p, const D3DVECTOR& q) {
  const double dx = double(p.x) - q.x, dy = double(p.y) - q.y, dz = double(p.z) - q.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Where the ray of `light` toward V starts before LightReaches shortens it to the clear
// distance: the shortened ray is a part of this one.
D3DVECTOR UnclampedStart(const LightSource& light, const D3DVECTOR& V) {
  if (light.Kind == PointLight) return light.Position;
  return {static_cast<float>(V.x - 10000.0 * light.Direction.x),
          static_cast<float>(V.y - 10000.0 * light.Direction.y),
          static_cast<float>(V.z - 10000.0 * light.Direction.z)};
}

// The ground a height change touched: a ray can hit a cell only where its path over the ground
// crosses the cell, so a ray that passes beside these cells, or over each row of them above or
// below every height they had before and after, meets the same ground as before.
class ChangedGround {
 public:
  ChangedGround(const CellBlock& cells, float cellSize, std::span<const HeightBand> rowBands)
      : firstRow_(cells.row0),
        lastRow_(cells.row1),
        cellSize_(cellSize),
        x0_((cells.row0 - 1) * double(cellSize) - Margin),
        x1_(cells.row1 * double(cellSize) + Margin),
        z0_((cells.col0 - 1) * double(cellSize) - Margin),
        z1_(cells.col1 * double(cellSize) + Margin),
        rowBands_(rowBands) {}

  bool MayMeet(const D3DVECTOR& S, const D3DVECTOR& V) const {
    const double dx = double(V.x) - S.x, dy = double(V.y) - S.y, dz = double(V.z) - S.z;
    // The part t0..t1 of S + t·(V − S) over the cells' box (Liang–Barsky).
    double t0 = 0, t1 = 1;
    if (!Clip(S.x, dx, x0_, x1_, t0, t1) || !Clip(S.z, dz, z0_, z1_, t0, t1)) return false;
    const double xa = S.x + t0 * dx, xb = S.x + t1 * dx;
    const int first =
        std::max(firstRow_, static_cast<int>(std::floor((std::min(xa, xb) - Margin) / cellSize_)) + 1);
    const int last =
        std::min(lastRow_, static_cast<int>(std::floor((std::max(xa, xb) + Margin) / cellSize_)) + 1);
    for (int a = first; a <= last; ++a) {
      double ta = t0, tb = t1;
      if (!Clip(S.x, dx, (a - 1) * double(cellSize_) - Margin, a * double(cellSize_) + Margin, ta, tb))
        continue;
      const double ya = S.y + ta * dy, yb = S.y + tb * dy;
      const HeightBand& band = rowBands_[a - firstRow_];
      if (std::min(ya, yb) <= band.high && std::max(ya, yb) >= band.low) return true;
    }
    return false;
  }

 private:
  static constexpr double Margin = 1;  // world units around every cell, for rounding

  // Narrows t0..t1 to where start + t·delta lies within low..high; false when nothing is left.
  static bool Clip(double start, double delta, double low, double high, double& t0, double& t1) {
    if (delta == 0) return start >= low && start <= high;
    double ta = (low - start) / delta, tb = (high - start) / delta;
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta), t1 = std::min(t1, tb);
    return t0 <= t1;
  }

  int firstRow_, lastRow_;
  float cellSize_;
  double x0_, x1_, z0_, z1_;
  std::span<const HeightBand> rowBands_;  // per row of the cells, the heights before and after
};
}  // namespace

LightBake LightBake::Apply(TerrainMesh& mesh, std::span<const LightSource> lights) {
  NullProgress unwatched;
  return Apply(mesh, lights, unwatched);
}

LightBake LightBake::Apply(TerrainMesh& mesh, std::span<const LightSource> lights, Progress& progress) {
  if (lights.empty()) {
    lastTraced_ = 0;
    return std::exchange(*this, LightBake());
  }
  const int n = mesh.GridSize(), side = n + 1;
  const std::vector<D3DVECTOR> corners = Corners(mesh);
  const uint64_t ground = GroundPrint(corners);
  const double clear = ClearDistance(mesh);

  // Keep the traces of lights that still cast the same rays on this ground, whatever their
  // colour or place in the list; trace the rest aside, so that a cancel changes nothing.
  const std::vector<std::optional<std::size_t>> reuse = Reuse(lights, &ground);
  std::vector<const LightSource*> freshLights;
  for (std::size_t l = 0, r = 0; l < lights.size(); ++l) {
    if (CastsRays(lights[l]) && !reuse[r++]) freshLights.push_back(&lights[l]);
  }
  std::vector<std::vector<uint8_t>> fresh(freshLights.size());
  for (std::size_t f = 0; f < fresh.size(); ++f) {
    const LightSource& light = *freshLights[f];
    std::vector<uint8_t>& reaches = fresh[f];
    reaches.resize(corners.size());
    // Asked once per row of corners: a cancel waits for a row's rays, never a whole light's.
    ParallelFor(side, [&](int i) {
      progress.StopIfCancelled();
      for (int c = i * side, end = c + side; c < end; ++c)
        reaches[c] = LightReaches(mesh, light, corners[c], RayCollision, clear);
    });
    progress.SetFraction(double(f + 1) / double(fresh.size()));
  }
  progress.StopIfCancelled();

  std::vector<Trace> traces;
  std::vector<bool> taken(traces_.size(), false);
  for (std::size_t l = 0, r = 0, f = 0; l < lights.size(); ++l) {
    if (!CastsRays(lights[l])) continue;
    const std::optional<std::size_t> k = reuse[r++];
    if (k) taken[*k] = true;
    traces.push_back({lights[l], k ? std::move(traces_[*k].reaches) : std::move(fresh[f++]), ground});
  }
  LightBake unused;
  for (std::size_t k = 0; k < traces_.size(); ++k) {
    if (!taken[k] && traces_[k].ground == ground) unused.traces_.push_back(std::move(traces_[k]));
  }
  unused.clear_ = clear;
  traces_ = std::move(traces);
  clear_ = clear;
  lastTraced_ = static_cast<int>(fresh.size());
  Colour(mesh, lights, CellBlock{1, 1, n, n});
  return unused;
}

std::vector<std::optional<std::size_t>> LightBake::Reuse(std::span<const LightSource> lights,
                                                         const uint64_t* ground) const {
  std::vector<std::optional<std::size_t>> reuse;
  std::vector<bool> used(traces_.size(), false);
  for (const LightSource& light : lights) {
    if (!CastsRays(light)) continue;
    std::size_t k = 0;
    while (k < traces_.size() &&
           (used[k] || !SameRays(traces_[k].light, light) || (ground && traces_[k].ground != *ground)))
      ++k;
    if (k < traces_.size()) {
      used[k] = true;
      reuse.emplace_back(k);
    } else {
      reuse.emplace_back();
    }
  }
  return reuse;
}

int LightBake::FreshTraces(std::span<const LightSource> lights) const {
  const std::vector<std::optional<std::size_t>> reuse = Reuse(lights, nullptr);
  return static_cast<int>(std::count(reuse.begin(), reuse.end(), std::nullopt));
}

void LightBake::Offer(LightBake&& other) {
  for (Trace& trace : other.traces_) traces_.push_back(std::move(trace));
  other = LightBake();
}

bool LightBake::Traced(std::span<const LightSource> lights) const {
  std::size_t t = 0;
  for (const LightSource& light : lights) {
    if (!CastsRays(light)) continue;
    if (t == traces_.size() || !SameRays(traces_[t].light, light)) return false;
    ++t;
  }
  return t == traces_.size();
}

CellBlock LightBake::Update(TerrainMesh& mesh, std::span<const LightSource> lights, const CellBlock& changed,
                            std::span<const HeightBand> rowBands) {
  const int n = mesh.GridSize(), side = n + 1;
  const CellBlock cells = changed.ClippedTo(1, n);
  if (cells.Empty() || lights.empty()) return {};
  if (!Traced(lights)) {
    Apply(mesh, lights);
    return {1, 1, n, n};
  }
  lastTraced_ = 0;
  // A ray's start moves when the clear distance does, for rays longer than it.
  const double clearNow = ClearDistance(mesh), clearLow = std::min(clear_, clearNow);
  const bool clearMoved = clearNow != clear_;
  const ChangedGround ground{cells, mesh.CellSize(), rowBands.subspan(cells.row0 - changed.row0)};
  const CornerBlock moved{cells.row0 - 1, cells.col0 - 1, cells.row1, cells.col1};

  std::vector<uint8_t> relit(static_cast<std::size_t>(side) * side, 0);
  ParallelFor(side, [&](int i) {
    for (int j = 0; j <= n; ++j) {
      const int c = i * side + j;
      const D3DVECTOR V = mesh.CornerPosition(i, j);
      for (Trace& trace : traces_) {
        const D3DVECTOR S = UnclampedStart(trace.light, V);
        const bool recast =
            moved.Contains(i, j) || ground.MayMeet(S, V) || (clearMoved && Distance(S, V) > clearLow);
        if (!recast) continue;
        const uint8_t reaches = LightReaches(mesh, trace.light, V, RayCollision, clearNow);
        if (reaches != trace.reaches[c]) {
          trace.reaches[c] = reaches;
          relit[c] = 1;
        }
      }
    }
  });
  clear_ = clearNow;
  const uint64_t print = GroundPrint(Corners(mesh));
  for (Trace& trace : traces_) trace.ground = print;

  CellBlock recolour = cells;
  for (int i = 0; i <= n; ++i) {
    for (int j = 0; j <= n; ++j) {
      if (relit[i * side + j]) recolour.Include(CellsAround(CornerBlock{i, j, i, j}, n));
    }
  }
  Colour(mesh, lights, recolour);
  return recolour;
}

void LightBake::Colour(TerrainMesh& mesh, std::span<const LightSource> lights, const CellBlock& cells) const {
  const int n = mesh.GridSize();
  std::vector<const uint8_t*> reaches(lights.size(), nullptr);
  for (std::size_t l = 0, t = 0; l < lights.size(); ++l) {
    if (CastsRays(lights[l])) reaches[l] = traces_[t++].reaches.data();
  }
  ParallelFor(cells.row1 - cells.row0 + 1, [&](int row) {
    const int a = cells.row0 + row;
    for (int b = cells.col0; b <= cells.col1; ++b) {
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
