// The ground's materials: layer 0 is the terrain's own texture, and up to MaxAddedLayers more
// layers each hold a picture, its tiling and a weight (0..255) at every heightmap sample. Layer
// 0's weight is what the added layers leave of 255, so their sum never exceeds 255.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "terrain/GridBlock.h"
#include "terrain/TerrainMesh.h"

inline constexpr int WeightMapSize = HeightsSize;  // samples per side, as the heightmap's
inline constexpr int MaxAddedLayers = 15;
inline constexpr int FullWeight = 255;

// Weights of one layer, sample (row, column) at [row * WeightMapSize + column]; row is the
// heightmap picture's y, column its x.
using WeightMap = std::vector<uint8_t>;

// Every sample of a weight map.
inline constexpr CornerBlock WholeWeightMap{0, 0, WeightMapSize - 1, WeightMapSize - 1};

inline std::size_t WeightIndex(int row, int column) {
  return static_cast<std::size_t>(row) * WeightMapSize + column;
}

struct GroundLayer {
  std::string texture;  // stored path of the picture
  float tiling = 1;     // repeats of the picture across the terrain
  WeightMap weights = WeightMap(static_cast<std::size_t>(WeightMapSize) * WeightMapSize, 0);

  friend bool operator==(const GroundLayer&, const GroundLayer&) = default;
};

// The added layers, layer k at [k - 1], with change notices for whatever draws them (as the
// terrain's heights have): the generation changes whenever the layers are replaced, added or
// removed, and is never reused, so layers of another project or a copy never look like ones
// already drawn. Within a generation, weights written in place are announced with WeightsChanged
// and found by the rows they touched; writes left unannounced are not drawn.
class GroundLayers {
 public:
  using iterator = std::vector<GroundLayer>::iterator;
  using const_iterator = std::vector<GroundLayer>::const_iterator;

  GroundLayers() = default;
  explicit GroundLayers(std::size_t count, const GroundLayer& layer = {}) : layers_(count, layer) {}
  GroundLayers(std::initializer_list<GroundLayer> layers) : layers_(layers) {}
  // A copy is a value of its own: a generation of its own.
  GroundLayers(const GroundLayers& other) : layers_(other.layers_) {}
  GroundLayers(GroundLayers&& other) noexcept : layers_(std::move(other.layers_)) { other.Replaced(); }
  GroundLayers& operator=(const GroundLayers& other);
  GroundLayers& operator=(GroundLayers&& other) noexcept;
  // Equal layers, whatever their notices.
  friend bool operator==(const GroundLayers& a, const GroundLayers& b) { return a.layers_ == b.layers_; }

  std::size_t size() const { return layers_.size(); }
  bool empty() const { return layers_.empty(); }
  const GroundLayer& operator[](std::size_t k) const { return layers_[k]; }
  GroundLayer& operator[](std::size_t k) { return layers_[k]; }
  const_iterator begin() const { return layers_.begin(); }
  const_iterator end() const { return layers_.end(); }
  iterator begin() { return layers_.begin(); }
  iterator end() { return layers_.end(); }
  const GroundLayer& back() const { return layers_.back(); }
  GroundLayer& back() { return layers_.back(); }

  // Each starts a new generation.
  void push_back(GroundLayer layer);
  iterator erase(const_iterator at);
  void clear();

  uint64_t Generation() const { return generation_; }
  // Grows with every WeightsChanged of this generation; 0 at its start.
  uint64_t Revision() const { return revision_; }
  // Announces weights of any layer written in place at the samples `samples` (rows and columns
  // from 0).
  void WeightsChanged(const CornerBlock& samples);
  // The rows [first, end) written in place since revision `revision` of this generation.
  struct RowRange {
    int first = 0, end = 0;
    bool Empty() const { return end <= first; }
  };
  RowRange RowsChangedSince(uint64_t revision) const;

 private:
  void Replaced();

  std::vector<GroundLayer> layers_;
  uint64_t generation_ = NewGeneration();
  uint64_t revision_ = 0;
  std::array<uint64_t, WeightMapSize> rowRevision_{};  // the revision each row last changed in

  static uint64_t NewGeneration();
};

// Layer `layer`'s weight at `index`: layer 0's is 255 minus the others'.
int LayerWeight(const GroundLayers& layers, int layer, std::size_t index);

// The sum of the added layers' weights at `index`.
int AddedWeight(const GroundLayers& layers, std::size_t index);

// Whether every sample's added weights sum to at most 255 and every map has its full size.
bool WeightsValid(const GroundLayers& layers);
