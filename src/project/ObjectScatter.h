// Scattering objects with a brush: many objects of a few models placed at random points under
// the brush, as densely as asked but never closer to any object than the spacing, each standing
// on the ground as Drop to Ground puts it and turned by a random spin; and erasing the objects
// under the brush. Seeded: one seed, the same objects and the same path give the same objects.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "objects/EObject.h"

class ELandScape;

// One model of the scatter list: how often it is picked, relative to the others.
struct ScatterModel {
  std::string path;                       // stored path, as objects save it
  std::shared_ptr<const ModelRead> read;  // read once, however many objects place it
  double weight = 1;
};

struct ScatterSettings {
  static constexpr double MinDensity = 0.1, MaxDensity = 50;
  double radius = 8;                      // cells
  double density = 5;                     // objects per 10 × 10 cells under the brush
  double spacing = 1;                     // cells: the least distance between two objects
  double spin = 360;                      // degrees: each object is turned by a random angle up to this
  double minSlope = 0, maxSlope = 90;     // degrees from level, of the ground under an object
  double minHeight = 0, maxHeight = 255;  // heightmap levels of the ground under an object
};

// The ground's slope under (x, z), in degrees from level; nothing off the terrain's grid.
std::optional<double> GroundSlopeAt(const ELandScape& land, double x, double z);

// Object positions in buckets over the ground, for asking quickly whether a point keeps the
// spacing from every object and how many objects lie under the brush.
class ScatterGrid {
 public:
  // `extent`: the ground spans 0..extent in x and z; `spacing` in world units.
  ScatterGrid(double extent, double spacing);
  // `counted`: the object counts toward the density (its model is one of the list's).
  void Add(double x, double z, bool counted);
  // No object nearer to (x, z) than the spacing.
  bool KeepsSpacing(double x, double z) const;
  // Counted objects within `radius` of (x, z).
  int CountWithin(double x, double z, double radius) const;

 private:
  struct Entry {
    float x, z;
    bool counted;
  };
  int BucketOf(double v) const;
  std::vector<Entry>& Bucket(int i, int j) { return buckets_[std::size_t(i) * side_ + std::size_t(j)]; }
  const std::vector<Entry>& Bucket(int i, int j) const {
    return buckets_[std::size_t(i) * side_ + std::size_t(j)];
  }

  double spacing_, bucket_;
  int side_;  // buckets per side, one more on each edge for objects just off the ground
  std::vector<std::vector<Entry>> buckets_;
};

// One scatter stroke, press to release: dabs add objects until the density under the brush is
// reached, keeping the spacing from the objects there when the stroke began and from those it
// added. The ground and `cache` must outlive it.
class ScatterStroke {
 public:
  // `existing`: the objects of the scene when the stroke begins. Models with no weight are
  // never picked; an empty list (or no weight at all) adds nothing.
  ScatterStroke(const ELandScape& land, std::span<const std::unique_ptr<EObject>> existing,
                std::vector<ScatterModel> models, const ScatterSettings& settings, uint32_t seed,
                TextureCache& cache);

  // A dab centred on world (x, z): the new objects, not yet in any table. Points off the
  // terrain, or where the ground's slope or height lies outside the ranges, get none; density
  // and spacing that cannot both be met give fewer objects than the density asks.
  std::vector<std::unique_ptr<EObject>> Dab(double x, double z);

 private:
  // A model by weight; nothing when no model has any.
  const ScatterModel* PickModel();
  std::unique_ptr<EObject> Place(const ScatterModel& model, double x, double z, double spinDegrees);

  const ELandScape& land_;
  TextureCache& cache_;
  std::vector<ScatterModel> models_;
  std::vector<double> cumulativeWeights_;
  ScatterSettings settings_;
  std::mt19937 random_;
  ScatterGrid grid_;
};

// The objects whose position lies within `radius` (world units) of (x, z) across the ground:
// of the models `models` (stored paths), or of every model when `models` is null. Table places
// from 0, ascending.
std::vector<std::size_t> ObjectsUnderBrush(std::span<const std::unique_ptr<EObject>> objects, double x,
                                           double z, double radius, const std::set<std::string>* models);
