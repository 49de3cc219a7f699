// The ground's materials: layer 0 is the terrain's own texture, and up to MaxAddedLayers more
// layers each hold a picture, its tiling and a weight (0..255) at every heightmap sample. Layer
// 0's weight is what the added layers leave of 255, so their sum never exceeds 255.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "terrain/TerrainMesh.h"

inline constexpr int WeightMapSize = HeightsSize;  // samples per side, as the heightmap's
inline constexpr int MaxAddedLayers = 15;
inline constexpr int FullWeight = 255;

// Weights of one layer, sample (row, column) at [row * WeightMapSize + column]; row is the
// heightmap picture's y, column its x.
using WeightMap = std::vector<uint8_t>;

inline std::size_t WeightIndex(int row, int column) {
  return static_cast<std::size_t>(row) * WeightMapSize + column;
}

struct GroundLayer {
  std::string texture;  // stored path of the picture
  float tiling = 1;     // repeats of the picture across the terrain
  WeightMap weights = WeightMap(static_cast<std::size_t>(WeightMapSize) * WeightMapSize, 0);

  friend bool operator==(const GroundLayer&, const GroundLayer&) = default;
};

// The added layers, layer k at [k - 1].
using GroundLayers = std::vector<GroundLayer>;

// Layer `layer`'s weight at `index`: layer 0's is 255 minus the others'.
int LayerWeight(const GroundLayers& layers, int layer, std::size_t index);

// The sum of the added layers' weights at `index`.
int AddedWeight(const GroundLayers& layers, std::size_t index);

// Whether every sample's added weights sum to at most 255 and every map has its full size.
bool WeightsValid(const GroundLayers& layers);
