/*
 * Scatters and erases objects under a brush. ScatterStroke first enters the scene's existing
 * objects into a ScatterGrid. Each Dab then draws random points in the brush disc from one seeded
 * generator and picks a model by cumulative weight. It keeps only points that respect the spacing,
 * slope and height ranges and that stand on ground. Each kept point goes into the grid, so later
 * tries and dabs keep their distance from it. GroundSlopeAt reads slopes from the terrain mesh's
 * face normals, and ObjectsUnderBrush selects objects to erase by plain distance.
 */
#include "project/ObjectScatter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "project/ObjectPlacement.h"
#include "terrain/ELandScape.h"
#include "terrain/HeightMap.h"

namespace {
// Tries per object the density asks for: past them the spacing leaves no room.
constexpr int TriesPerObject = 30;

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }
}  // namespace

std::optional<double> GroundSlopeAt(const ELandScape& land, double x, double z) {
  if (!land.IsLoaded()) return std::nullopt;
  const double cell = land.CellSize(), extent = cell * land.GridSize();
  // The test is negated so that NaN counts as off the grid; the far edge, extent itself, counts as
  // on it.
  if (!(x >= 0 && x <= extent && z >= 0 && z <= extent)) return std::nullopt;
  // Cells are numbered from 1, and the clamp keeps x = extent in the last cell. With cell size 300
  // and x 450, a is 2 and u is 0.5.
  const int a = std::clamp(int(x / cell) + 1, 1, int(land.GridSize()));
  const int b = std::clamp(int(z / cell) + 1, 1, int(land.GridSize()));
  const double u = x / cell - (a - 1), v = z / cell - (b - 1);
  // Triangle 1 (P00, P10, P11) holds the half of the cell on the far side of the diagonal along x.
  const TerrainFace& face = land.Mesh().Face(a, b);
  const D3DVECTOR& normal = u >= v ? face.Normal1 : face.Normal2;
  // This is the angle between the face normal and straight up: a normal y of 1 gives 0 degrees and
  // 0 gives 90. The clamp keeps rounding past ±1 from making acos return NaN.
  return Degrees(std::acos(std::clamp(double(normal.y), -1.0, 1.0)));
}

ScatterGrid::ScatterGrid(double extent, double spacing)
    : spacing_(spacing),
      // Buckets no smaller than the spacing keep a spacing check to the 3 × 3 around a point;
      // a cap on their number keeps a tiny spacing from making millions.
      bucket_(std::max({spacing, extent / 256, 1.0})),
      side_(int(std::ceil(extent / bucket_)) + 2),
      buckets_(std::size_t(side_) * std::size_t(side_)) {}

int ScatterGrid::BucketOf(double v) const {
  // Bucket 0 and side_ - 1 hold what lies just off the ground; farther out nothing matters.
  return std::clamp(int(std::floor(v / bucket_)) + 1, 0, side_ - 1);
}

void ScatterGrid::Add(double x, double z, bool counted) {
  // Non-finite positions are kept out because they have no bucket.
  if (!std::isfinite(x) || !std::isfinite(z)) return;
  Bucket(BucketOf(x), BucketOf(z)).push_back({float(x), float(z), counted});
}

bool ScatterGrid::KeepsSpacing(double x, double z) const {
  // Only points strictly nearer than the spacing fail, so two objects exactly one spacing apart
  // are allowed. Buckets are at least the spacing wide, so any nearer object lies in the 3 × 3
  // buckets searched.
  const double reach2 = spacing_ * spacing_;
  const int i = BucketOf(x), j = BucketOf(z);
  for (int bi = std::max(0, i - 1); bi <= std::min(side_ - 1, i + 1); ++bi) {
    for (int bj = std::max(0, j - 1); bj <= std::min(side_ - 1, j + 1); ++bj) {
      for (const Entry& e : Bucket(bi, bj)) {
        const double dx = e.x - x, dz = e.z - z;
        if (dx * dx + dz * dz < reach2) return false;
      }
    }
  }
  return true;
}

int ScatterGrid::CountWithin(double x, double z, double radius) const {
  const double reach2 = radius * radius;
  int count = 0;
  // The bucket range covers the square around the radius. BucketOf clamps both ends, so a brush
  // reaching past the ground stays inside the grid.
  for (int bi = BucketOf(x - radius); bi <= BucketOf(x + radius); ++bi) {
    for (int bj = BucketOf(z - radius); bj <= BucketOf(z + radius); ++bj) {
      for (const Entry& e : Bucket(bi, bj)) {
        const double dx = e.x - x, dz = e.z - z;
        // Only counted entries add, and a point exactly on the radius counts.
        count += e.counted && dx * dx + dz * dz <= reach2;
      }
    }
  }
  return count;
}

ScatterStroke::ScatterStroke(const ELandScape& land, std::span<const std::unique_ptr<EObject>> existing,
                             std::vector<ScatterModel> models, const ScatterSettings& settings, uint32_t seed,
                             TextureCache& cache)
    : land_(land),
      cache_(cache),
      models_(std::move(models)),
      settings_(settings),
      random_(seed),
      grid_(double(land.CellSize()) * land.GridSize(), settings.spacing * land.CellSize()) {
  // Models without a read or without a positive weight are removed before the sums are built; a
  // NaN weight fails the test too.
  std::erase_if(models_, [](const ScatterModel& m) { return !m.read || !(m.weight > 0); });
  double sum = 0;
  // The running sums of weights 1 and 3 are 1 and 4.
  for (const ScatterModel& m : models_) cumulativeWeights_.push_back(sum += m.weight);
  std::set<std::string> listed;
  for (const ScatterModel& m : models_) listed.insert(m.path);
  for (const auto& object : existing) {
    const D3DVECTOR at = object->Position();
    // Every existing object enforces the spacing, but only objects of listed models count toward
    // the density.
    grid_.Add(at.x, at.z, listed.contains(object->ModelPath()));
  }
}

const ScatterModel* ScatterStroke::PickModel() {
  if (models_.empty()) return nullptr;
  // The draw lies in [0, total), and upper_bound finds the first sum above it. With sums 1 and 4,
  // a draw of 2.5 picks the second model.
  const double at = std::uniform_real_distribution<double>(0, cumulativeWeights_.back())(random_);
  const auto it = std::upper_bound(cumulativeWeights_.begin(), cumulativeWeights_.end(), at);
  // The min keeps a draw equal to the total, which rounding can produce, on the last model.
  return &models_[std::min(std::size_t(it - cumulativeWeights_.begin()), models_.size() - 1)];
}

std::unique_ptr<EObject> ScatterStroke::Place(const ScatterModel& model, double x, double z,
                                              double spinDegrees) {
  const double heading = spinDegrees * std::numbers::pi / 180;
  auto object = std::make_unique<EObject>(cache_);
  // The direction is the sine and cosine of the heading. The object is built at height 0, then
  // moved by DropToGroundShift so its lowest point rests on the ground.
  object->InitFrom(model.read, model.path, x, 0, z, float(std::sin(heading)), float(std::cos(heading)));
  const std::optional<double> shift = DropToGroundShift(*object, land_);
  // With no ground under the object, it is not placed.
  if (!shift) return nullptr;
  object->MoveNColor(0, *shift, 0);
  return object;
}

std::vector<std::unique_ptr<EObject>> ScatterStroke::Dab(double x, double z) {
  std::vector<std::unique_ptr<EObject>> added;
  if (models_.empty() || !land_.IsLoaded()) return added;
  const double cell = land_.CellSize(), extent = cell * land_.GridSize();
  const double radius = settings_.radius * cell;
  // The area is in square cells because the brush radius is in cells.
  const double area = std::numbers::pi * settings_.radius * settings_.radius;  // square cells
  // This is the density per 100 square cells minus the counted objects already under the brush.
  // Radius 8 gives an area of about 201, so density 5 asks for 10, and with 4 already there 6 are
  // wanted. Zero or less adds nothing.
  const int wanted = int(std::lround(settings_.density * area / 100)) - grid_.CountWithin(x, z, radius);
  std::uniform_real_distribution<double> unit(0, 1);
  // There are at most 30 tries per wanted object, so a brush that cannot be filled stops. Each
  // point's distance uses the square root of a uniform draw, which spreads points evenly over the
  // disc instead of bunching them at the centre.
  for (int tries = 0; tries < wanted * TriesPerObject && int(added.size()) < wanted; ++tries) {
    // Every try draws the same numbers, whatever it finds, so the stream stays in step.
    const double angle = 2 * std::numbers::pi * unit(random_), reach = radius * std::sqrt(unit(random_));
    const double spin = settings_.spin * unit(random_);
    const ScatterModel* model = PickModel();
    // In single precision from here on, as the object keeps and saves it, so that the spacing
    // checked is the spacing saved.
    const double px = float(x + reach * std::cos(angle)), pz = float(z + reach * std::sin(angle));
    if (!(px >= 0 && px <= extent && pz >= 0 && pz <= extent)) continue;
    if (!grid_.KeepsSpacing(px, pz)) continue;
    const std::optional<double> slope = GroundSlopeAt(land_, px, pz);
    const std::optional<float> ground = GroundHeightAt(land_, px, pz);
    // Both values must exist: GroundSlopeAt gives nothing off the grid, and GroundHeightAt gives
    // nothing where the downward ray meets nothing.
    if (!slope || !ground) continue;
    // The height is converted to heightmap levels so it can be compared with minHeight and
    // maxHeight.
    const double level = *ground / HeightPerLevel;
    if (*slope < settings_.minSlope || *slope > settings_.maxSlope) continue;
    if (level < settings_.minHeight || level > settings_.maxHeight) continue;
    std::unique_ptr<EObject> object = Place(*model, px, pz, spin);
    if (!object) continue;
    // The point enters the grid at once, so the following tries keep their distance from this
    // object.
    grid_.Add(px, pz, true);
    added.push_back(std::move(object));
  }
  return added;
}

std::vector<std::size_t> ObjectsUnderBrush(std::span<const std::unique_ptr<EObject>> objects, double x,
                                           double z, double radius, const std::set<std::string>* models) {
  std::vector<std::size_t> under;
  const double reach2 = radius * radius;
  for (std::size_t k = 0; k < objects.size(); ++k) {
    const EObject& object = *objects[k];
    const double dx = object.Position().x - x, dz = object.Position().z - z;
    // Distance is measured in x and z only, and an object exactly on the edge counts as under the
    // brush.
    if (dx * dx + dz * dz > reach2) continue;
    // A null models pointer means every model is erased.
    if (models && !models->contains(object.ModelPath())) continue;
    under.push_back(k);
  }
  return under;
}
