/*
 * Keeps the terrain's mesh, its light bake and a flat vertex list in step, and tells a drawer what
 * changed through a generation number and a collected range of rewritten vertices. Build and
 * NewVertexList refill the list whole and take a fresh generation, which drops any pending range.
 * Edits in place (ChangeHeights, relighting, TakeLighting) rewrite all or part of the list and
 * widen the pending range through VerticesChanged, bumping the revision. Lighting can be baked on
 * another thread from a CopyForBake copy and taken back with TakeLighting, which refuses it if the
 * lights or ground changed meanwhile.
 */
#include "terrain/ELandScape.h"

#include <QImage>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/VectorMath.h"
#include "terrain/TerrainRays.h"

namespace {
// The packed value the device reads as pure red.
constexpr uint32_t SelectedColor = 0xFF0000;

// A float index rounded half to even; 0 (outside every grid) when it is not a number or huge.
int64_t RoundedIndex(float value) { return std::fabs(value) < 1e9f ? RoundHalfEven(value) : 0; }
}  // namespace

namespace {
// One process-wide atomic counter starting at 1 hands out every generation, so no two terrains or
// rebuilt lists share a number, whatever thread asks.
uint64_t NewGeneration() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

// Even an unbuilt terrain takes its own generation, so it never matches one already drawn.
ELandScape::ELandScape() : generation_(NewGeneration()) {}

// Only the texture is carried over; mesh, bake, vertex list and lights start empty.
std::unique_ptr<ELandScape> ELandScape::Successor() const {
  auto next = std::make_unique<ELandScape>();
  next->texture_ = texture_;
  return next;
}

void ELandScape::Build(const HeightArray& heights, std::shared_ptr<const TexturePicture> texture,
                       Progress* progress) {
  // Built aside and swapped in at the end, so that a cancelled bake leaves the terrain as it was.
  TerrainMesh mesh;
  mesh.BuildMesh(heights, DefaultGridSize, DefaultCellSize);
  LightBake bake;
  if (useShadows_) progress ? bake.Apply(mesh, lights_, *progress) : bake.Apply(mesh, lights_);

  // Nothing is committed until the bake has returned; NewVertexList then takes a new generation so
  // the drawer uploads list and texture whole.
  texture_ = std::move(texture);
  mesh_ = std::move(mesh);
  bake_ = std::move(bake);
  NewVertexList();
}

void ELandScape::ReloadWholeVB() { NewVertexList(); }

// The pending range is dropped because a new generation makes the drawer upload the whole list
// anyway.
void ELandScape::NewVertexList() {
  vertices_ = mesh_.VertexList();
  stripBuffer_.assign(6 * static_cast<std::size_t>(mesh_.GridSize()), LitVertex{});
  generation_ = NewGeneration();
  changed_ = {};
}

// Ranges merge into one span covering both: pending [60, 120) plus [600, 660) becomes [60, 660),
// so the vertices between are uploaded again too.
void ELandScape::VerticesChanged(uint32_t first, uint32_t end) {
  ++revision_;
  if (changed_.Empty()) {
    changed_ = {first, end};
  } else {
    changed_ = {std::min(changed_.first, first), std::max(changed_.end, end)};
  }
}

// Hands out the pending range once, leaving it empty for the next edits.
ELandScape::VertexRange ELandScape::TakeChangedVertices() { return std::exchange(changed_, {}); }

// Rows and columns are 1-based; the vertex number is rounded half to even, so 2.5 picks vertex 2
// and 3.5 picks vertex 4, while NaN or magnitudes of 1e9 and above become 0 and are rejected.
const LitVertex& ELandScape::VertexAt(int32_t a, int32_t b, float vertex) const {
  const int n = GridSize();
  if (a < 1 || a > n || b < 1 || b > n) {
    throw std::out_of_range("terrain face (" + std::to_string(a) + ", " + std::to_string(b) +
                            ") is outside the " + std::to_string(n) + " x " + std::to_string(n) + " grid");
  }
  const int64_t k = RoundedIndex(vertex);
  if (k < 1 || k > 6) {
    throw std::out_of_range("terrain face vertex " + std::to_string(vertex) + " is not 1 to 6");
  }
  return mesh_.Face(a, b).Vert[k - 1];
}

float ELandScape::GetX(int32_t a, int32_t b, float vertex) const { return VertexAt(a, b, vertex).x; }
float ELandScape::GetY(int32_t a, int32_t b, float vertex) const { return VertexAt(a, b, vertex).y; }
float ELandScape::GetZ(int32_t a, int32_t b, float vertex) const { return VertexAt(a, b, vertex).z; }
float ELandScape::GetU(int32_t a, int32_t b, float vertex) const { return VertexAt(a, b, vertex).tu; }
float ELandScape::GetV(int32_t a, int32_t b, float vertex) const { return VertexAt(a, b, vertex).tv; }

int16_t ELandScape::RayCollision(const D3DVECTOR& PStart, const D3DVECTOR& PEnd, D3DVECTOR& POut) const {
  // An unbuilt terrain reports no hit and leaves POut as it was.
  if (!IsLoaded()) return 0;
  return ::RayCollision(mesh_, PStart, PEnd, POut);
}

bool ELandScape::RayCollisionHor(const D3DVECTOR& PStart, const D3DVECTOR& PEnd, D3DVECTOR& POut) const {
  if (!IsLoaded()) return false;
  return ::RayCollisionHor(mesh_, PStart, PEnd, POut);
}

bool ELandScape::RayCollisionDown(const D3DVECTOR& PStart, D3DVECTOR& POut) const {
  if (!IsLoaded()) {
    POut = PStart;
    return false;
  }
  // The hit cell is found but not passed on.
  int32_t cellX = 0, cellZ = 0;
  return ::RayCollisionDown(mesh_, PStart, POut, cellX, cellZ);
}

void ELandScape::SelectFace(float X, float Y) {
  // Y picks the row and X the column.
  const int64_t row = RoundedIndex(Y), column = RoundedIndex(X);
  const int n = GridSize();
  if (row >= 1 && row <= n && column >= 1 && column <= n) {
    for (LitVertex& v : mesh_.Face(static_cast<int>(row), static_cast<int>(column)).Vert)
      v.color = SelectedColor;
  }
  // Runs even when no face was marked, and takes a new generation, so the whole list is uploaded
  // rather than one face.
  ReloadWholeVB();
}

void ELandScape::ClearMarks() {
  if (!IsLoaded()) return;
  // Recolouring from the lighting overwrites the red marks; the list is announced whole in place,
  // in the same generation.
  if (Baking()) {
    bake_.Apply(mesh_, lights_);
  } else {
    mesh_.ShadeSlopes();
  }
  RefreshVertexList();
}

// Discards every kept trace and bakes all lights anew, leaving the vertex list untouched.
void ELandScape::Lighting(bool /*Shadows: shadows are always cast*/) {
  bake_ = LightBake();
  bake_.Apply(mesh_, lights_);
}

namespace {
// Compares grid size, cell size and all (GridSize + 1)² corner positions, far edges included.
bool SameGround(const TerrainMesh& a, const TerrainMesh& b) {
  if (a.GridSize() != b.GridSize() || a.CellSize() != b.CellSize()) return false;
  for (int i = 0; i <= a.GridSize(); ++i) {
    for (int j = 0; j <= a.GridSize(); ++j) {
      if (!(a.CornerPosition(i, j) == b.CornerPosition(i, j))) return false;
    }
  }
  return true;
}
}  // namespace

LightBake ELandScape::SetLighting(std::vector<LightSource> lights, bool useShadows, LightBake kept) {
  const bool wasBaking = Baking();
  lights_ = std::move(lights);
  useShadows_ = useShadows;
  // On an unbuilt terrain only the settings are stored; the next Build uses them.
  if (!IsLoaded()) return {};
  LightBake unused;
  if (Baking()) {
    // Offered traces let Apply skip lights they already cover; Apply returns those the new lights
    // no longer use.
    bake_.Offer(std::move(kept));
    unused = bake_.Apply(mesh_, lights_);
  } else if (wasBaking) {
    // Leaving the bake hands back all its traces, since slope shading uses none.
    mesh_.ShadeSlopes();
    unused = std::exchange(bake_, LightBake());
  } else {
    // Neither before nor after is baking, so the colours do not depend on the lights and nothing
    // is announced.
    return {};
  }
  RefreshVertexList();
  return unused;
}

int ELandScape::FreshTraces(const std::vector<LightSource>& lights, bool useShadows) const {
  if (!IsLoaded() || !useShadows) return 0;
  // Without a bake the lights are counted against an empty one.
  return Baking() ? bake_.FreshTraces(lights) : LightBake().FreshTraces(lights);
}

LightingAside ELandScape::CopyForBake(std::vector<LightSource> lights, bool useShadows) const {
  if (!IsLoaded()) throw std::logic_error("the terrain's lights cannot be baked before the terrain is built");
  // The lights and shadow choice before are kept so that TakeLighting can tell whether they
  // changed since.
  return {.lightsBefore = lights_,
          .lights = std::move(lights),
          .useShadowsBefore = useShadows_,
          .useShadows = useShadows,
          .mesh = mesh_,
          .bake = Baking() ? bake_ : LightBake()};
}

void ELandScape::BakeAside(LightingAside& aside, Progress& progress) {
  // Same test as Baking(), applied to the copy; nothing here touches a terrain.
  if (aside.useShadows && !aside.lights.empty()) {
    aside.unused = aside.bake.Apply(aside.mesh, aside.lights, progress);
  } else {
    aside.mesh.ShadeSlopes();
    aside.unused = std::exchange(aside.bake, LightBake());
  }
}

LightBake ELandScape::TakeLighting(LightingAside&& aside) {
  // All checks come before any member is moved, so a refusal changes nothing.
  if (aside.lightsBefore != lights_ || aside.useShadowsBefore != useShadows_ ||
      !SameGround(mesh_, aside.mesh)) {
    throw std::logic_error("the terrain or its lights changed while the lights were baked");
  }
  lights_ = std::move(aside.lights);
  useShadows_ = aside.useShadows;
  mesh_ = std::move(aside.mesh);
  bake_ = std::move(aside.bake);
  RefreshVertexList();
  return std::move(aside.unused);
}

// Neither recolours nor announces anything.
void ELandScape::SetLightingForRebuild(std::vector<LightSource> lights, bool useShadows) {
  lights_ = std::move(lights);
  useShadows_ = useShadows;
}

void ELandScape::RefreshVertexList() {
  vertices_ = mesh_.VertexList();
  // Same generation: the drawer rewrites its existing buffer in place.
  VerticesChanged(0, static_cast<uint32_t>(vertices_.size()));
}

CellBlock ELandScape::ChangeHeights(const HeightArray& heights, const CornerBlock& corners) {
  if (!IsLoaded()) return {};
  // Corner rows and columns are clipped to 0..GridSize before picking the cells they touch.
  const CellBlock cells = CellsAround(corners.ClippedTo(0, GridSize()), GridSize());
  if (cells.Empty()) return {};
  // Per row of the cells, the heights they span before and after.
  std::vector<HeightBand> rowBands;
  for (int a = cells.row0; a <= cells.row1; ++a)
    rowBands.push_back(mesh_.BandOver({a, cells.col0, a, cells.col1}));
  mesh_.RebuildCells(heights, cells);
  for (int a = cells.row0; a <= cells.row1; ++a) {
    const HeightBand after = mesh_.BandOver({a, cells.col0, a, cells.col1});
    HeightBand& band = rowBands[a - cells.row0];
    // Each row keeps the widest span: heights 10..40 before and 25..55 after give a band of
    // 10..55.
    band = {std::min(band.low, after.low), std::max(band.high, after.high)};
  }
  CellBlock changed = cells;
  // The bake may recolour cells beyond the rebuilt ones, and the block grows to include them.
  if (Baking()) changed.Include(bake_.Update(mesh_, lights_, cells, rowBands));
  CopyCellsToVertexList(changed);
  return changed;
}

void ELandScape::CopyCellsToVertexList(const CellBlock& cells) {
  const int n = GridSize();
  // Faces are numbered row-major from 0; with n = 79 and cells rows 2..3, columns 5..6, firstFace
  // = 83 and endFace = 164, so all 81 faces between are copied and vertices [498, 984) announced,
  // columns outside the block included.
  const int firstFace = (cells.row0 - 1) * n + (cells.col0 - 1), endFace = (cells.row1 - 1) * n + cells.col1;
  for (int face = firstFace; face < endFace; ++face) {
    const TerrainFace& f = mesh_.Face(face / n + 1, face % n + 1);
    std::copy(std::begin(f.Vert), std::end(f.Vert), vertices_.begin() + 6 * face);
  }
  VerticesChanged(static_cast<uint32_t>(6 * firstFace), static_cast<uint32_t>(6 * endFace));
}
