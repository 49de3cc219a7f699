/*
 * Turns the clean ground's edges into flat bands of triangles and keeps them current by running
 * BuildCleanGround on a std::async thread over a copy of the ground. Follow is the per-frame step.
 * It first takes in a finished build without blocking. Then it compares the change counters and,
 * only when they moved, copies the grid and compares it with the last request, starting a build
 * only when the ground or the settings differ. TakeIn hands the result to Draw, which uploads it
 * once.
 */
#include "render/ExportMeshOverlay.h"

#include <chrono>
#include <cmath>

#include "engine/VectorMath.h"
#include "terrain/ELandScape.h"

namespace {
// How far the bands float above the ground, their width (world units) and colour.
constexpr float Lift = 8, HalfWidth = 5;
constexpr uint32_t EdgeColour = 0x40E0FF;

// Every field of the copied grid is compared. A change that is announced but leaves the same
// ground therefore starts no build.
bool SameGround(const GroundGrid& a, const GroundGrid& b) {
  return a.corners == b.corners && a.cellSize == b.cellSize && a.heights == b.heights &&
         a.layers == b.layers && a.weights == b.weights;
}

bool SameSettings(const CleanGroundSettings& a, const CleanGroundSettings& b) {
  return a.tolerance == b.tolerance && a.minFoldDegrees == b.minFoldDegrees;
}
}  // namespace

std::vector<LitVertex> ExportMeshVertices(const std::vector<CleanGroundEdge>& edges) {
  std::vector<LitVertex> vertices;
  vertices.reserve(6 * edges.size());
  for (const CleanGroundEdge& e : edges) {
    const float dx = e.to[0] - e.from[0], dz = e.to[2] - e.from[2];
    const float length = std::hypot(dx, dz);
    // The negated test also skips an edge whose length is NaN, as well as zero-length edges.
    if (!(length > 0)) continue;
    // Across the edge, level: seen from above the band is as wide whatever the slope.
    const float ax = -dz / length * HalfWidth, az = dx / length * HalfWidth;
    auto at = [](const std::array<float, 3>& p, float sx, float sz) {
      LitVertex v = MakeVertex(p[0] + sx, p[1] + Lift, p[2] + sz, 0, 0);
      v.color = EdgeColour;
      return v;
    };
    // a and b are the two sides at the `from` end, c and d those at the `to` end, giving triangles
    // a-b-c and a-c-d.
    const LitVertex a = at(e.from, ax, az), b = at(e.from, -ax, -az), c = at(e.to, -ax, -az),
                    d = at(e.to, ax, az);
    vertices.insert(vertices.end(), {a, b, c, a, c, d});
  }
  return vertices;
}

ExportMeshOverlay::~ExportMeshOverlay() {
  if (job_.valid()) job_.wait();
}

void ExportMeshOverlay::TakeIn() {
  // get() blocks until the build is done and leaves job_ invalid, so Building turns false.
  Built built = job_.get();
  vertices_ = std::move(built.vertices);
  problem_ = std::move(built.problem);
  // The buffer must be written again. When the build refused the ground, vertices_ is empty and
  // Draw returns early.
  written_ = false;
}

void ExportMeshOverlay::Follow(const ELandScape& land, const GroundLayers& layers) {
  if (job_.valid()) {
    // The poll does not wait. While a build runs, no other starts. A change made meanwhile is
    // caught once it ends, because seen_ still holds the counters that build saw.
    if (job_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    TakeIn();
  }
  if (!land.IsLoaded()) return;
  // The ground is copied only once the terrain or the layers announced a change.
  const Seen seen{land.Generation(), land.Revision(), layers.Generation(), layers.Revision()};
  // Settings are checked as well as counters, so a SetSettings call alone starts a build.
  if (seen_ == seen && SameSettings(requestedSettings_, settings_)) return;
  seen_ = seen;
  GroundGrid grid = GroundGridOf(land.Mesh(), layers);
  // On the first call requested_ is empty, so a build always starts.
  if (requested_ && SameGround(*requested_, grid) && SameSettings(requestedSettings_, settings_)) return;
  requested_ = grid;
  requestedSettings_ = settings_;
  // The lambda captures copies and not `this`, so the thread reads nothing the editor changes
  // meanwhile.
  job_ = std::async(std::launch::async, [grid = std::move(grid), settings = settings_]() -> Built {
    try {
      const CleanGround ground = BuildCleanGround(grid, settings);
      return {ExportMeshVertices(CleanGroundEdges(ground, grid.cellSize)), {}};
    } catch (const std::exception& e) {
      // Shown as the refusal Export Level would give; the last mesh drawn goes.
      return {{}, e.what()};
    }
  });
}

void ExportMeshOverlay::Wait(const ELandScape& land, const GroundLayers& layers) {
  Follow(land, layers);
  // When Follow has just started a build, TakeIn blocks on it. When nothing changed, job_ is
  // invalid and nothing waits.
  if (job_.valid()) TakeIn();
}

void ExportMeshOverlay::Draw(GraphicsDevice& device) {
  if (vertices_.empty()) return;
  const auto length = static_cast<uint32_t>(sizeof(LitVertex) * vertices_.size());
  // A new buffer is needed when the size changes, and it starts unwritten.
  if (!buffer_ || bufferDevice_ != &device || buffer_->Length() != length) {
    buffer_ = device.CreateVertexBuffer(length, 0, D3DFVF_LITVERTEX, D3DPOOL_DEFAULT);
    bufferDevice_ = &device;
    written_ = false;
  }
  if (!written_) device.WriteVertexBuffer(*buffer_, 0, length, vertices_.data());
  written_ = true;
  device.SetStreamSource(0, buffer_.get(), static_cast<uint32_t>(sizeof(LitVertex)));
  device.SetVertexShader(D3DFVF_LITVERTEX);
  device.SetTexture(0, nullptr);
  device.DrawPrimitive(D3DPT_TRIANGLELIST, 0, static_cast<uint32_t>(vertices_.size() / 3));
}
