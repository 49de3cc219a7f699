/*
 * Changes the ground's layer weight maps: brush dabs that paint, erase or smooth, a fill that
 * follows slope and height, and imported weights. Each change works per weight-map sample, and
 * layer 0 is never stored; it holds whatever the added layers leave. Each entry point tells
 * `layers` which samples changed through WeightsChanged.
 */
#include "brushes/GroundPaint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "terrain/HeightMap.h"

GroundPaintMode PaintModeFor(BrushKeys keys) {
  if (keys.shift) return GroundPaintMode::Smooth;
  return keys.ctrl ? GroundPaintMode::Erase : GroundPaintMode::Paint;
}

void BlendTowardLayer(GroundLayers& layers, int layer, std::size_t index, double share) {
  // A share of zero, below zero or NaN changes nothing.
  if (!(share > 0)) return;
  share = std::min(share, 1.0);
  int others = 0;
  for (int k = 1; k <= static_cast<int>(layers.size()); ++k) {
    if (k == layer) continue;
    uint8_t& w = layers[k - 1].weights[index];
    // Flooring makes every other layer lose at least its share, which leaves room for the chosen
    // layer's gain.
    w = static_cast<uint8_t>(std::floor(w * (1 - share)));
    others += w;
  }
  // For layer 0 the other layers shrinking is the whole change, since layer 0 is the remainder.
  if (layer == 0) return;
  uint8_t& own = layers[layer - 1].weights[index];
  const int lacking = FullWeight - own;
  // Rounding up gains at least one level while the layer lacks any. Example: with own 100, one
  // other layer at 155 and a share of 0.25, the other drops to 116 and own rises to 100 + 39 =
  // 139.
  const int gained = own + static_cast<int>(std::ceil(share * lacking));
  // The cap keeps the sample's added weights within FullWeight.
  own = static_cast<uint8_t>(std::min(gained, FullWeight - others));
}

namespace {
void EraseLayer(GroundLayers& layers, int layer, std::size_t index, double share) {
  if (layer == 0) return;  // layer 0 is what the others leave
  uint8_t& w = layers[layer - 1].weights[index];
  // The lost weight goes to layer 0, because nothing else takes it.
  w = static_cast<uint8_t>(std::floor(w * (1 - std::min(share, 1.0))));
}

// Every added layer's weight moves towards its 3 × 3 neighbourhood's average in `before`.
void SmoothSample(GroundLayers& layers, const GroundLayers& before, int row, int column, double share) {
  // Averages are read from `before`, so samples already smoothed in this dab do not feed their
  // neighbours. The neighbourhood shrinks at the map's edges, and count divides by only the
  // samples present.
  int sum = 0;
  for (std::size_t k = 0; k < layers.size(); ++k) {
    double total = 0;
    int count = 0;
    for (int r = std::max(0, row - 1); r <= std::min(WeightMapSize - 1, row + 1); ++r) {
      for (int c = std::max(0, column - 1); c <= std::min(WeightMapSize - 1, column + 1); ++c) {
        total += before[k].weights[WeightIndex(r, c)];
        ++count;
      }
    }
    uint8_t& w = layers[k].weights[WeightIndex(row, column)];
    w = static_cast<uint8_t>(std::lround(w + share * (total / count - w)));
    sum += w;
  }
  // Rounding may overshoot by a few levels: the heaviest layers give them back.
  while (sum > FullWeight) {
    auto heaviest =
        std::max_element(layers.begin(), layers.end(), [&](const GroundLayer& a, const GroundLayer& b) {
          return a.weights[WeightIndex(row, column)] < b.weights[WeightIndex(row, column)];
        });
    --heaviest->weights[WeightIndex(row, column)];
    --sum;
  }
}

// Gives 1 inside low..high and fades linearly to 0 over `edge` outside it; an edge of zero or less
// gives a hard cut. Example: 33 with a range of 0..30 and an edge of 5 gives 0.4.
double Ramp(double value, double low, double high, double edge) {
  if (value >= low && value <= high) return 1;
  if (!(edge > 0)) return 0;
  const double outside = value < low ? low - value : value - high;
  return std::max(0.0, 1 - outside / edge);
}
}  // namespace

CornerBlock PaintGroundDab(GroundLayers& layers, int layer, double row, double column,
                           const GroundBrush& brush, GroundPaintMode mode) {
  // Layer 0 is allowed here, and painting it shrinks every added layer.
  if (layer < 0 || layer > static_cast<int>(layers.size())) return {};
  const int radius = brush.Radius();
  const double strength = brush.Share();
  const CornerBlock block = brush.Reach(row, column, WeightMapSize - 1);
  if (block.Empty()) return {};
  GroundLayers before;
  // The copy is made only for Smooth, the one mode that reads values from before the dab.
  if (mode == GroundPaintMode::Smooth) before = layers;
  for (int r = block.row0; r <= block.row1; ++r) {
    for (int c = block.col0; c <= block.col1; ++c) {
      const double weight = FalloffWeight(brush.falloff, std::hypot(r - row, c - column) / radius);
      if (weight == 0) continue;
      // Example: strength 0.5 at the centre (weight 1) moves a quarter of that, 0.125, of what is
      // left to move.
      const double share = strength * weight * PaintSharePerDab;
      switch (mode) {
        case GroundPaintMode::Paint:
          BlendTowardLayer(layers, layer, WeightIndex(r, c), share);
          break;
        case GroundPaintMode::Erase:
          EraseLayer(layers, layer, WeightIndex(r, c), share);
          break;
        case GroundPaintMode::Smooth:
          // Smoothing's share leaves out PaintSharePerDab, so it moves toward the average by
          // strength times falloff.
          SmoothSample(layers, before, r, c, strength * weight);
          break;
      }
    }
  }
  // Only the brush's block is reported, even where the falloff left some samples in it unchanged.
  layers.WeightsChanged(block);
  return block;
}

std::vector<float> FillCoverage(const FillGround& ground, const GroundFill& fill) {
  std::vector<float> coverage(static_cast<std::size_t>(WeightMapSize) * WeightMapSize);
  const HeightArray& heights = ground.heights;
  // Clamping gives every corner at least one neighbour on each axis and keeps indices inside the
  // weight map.
  const int last = std::clamp(ground.gridSize, 1, WeightMapSize - 1);
  const double cellSize = ground.cellSize;
  for (int r = 0; r <= last; ++r) {
    for (int c = 0; c <= last; ++c) {
      // The slope from the height differences to the neighbours on either side (one side at the rim).
      const int r0 = std::max(0, r - 1), r1 = std::min(last, r + 1);
      const int c0 = std::max(0, c - 1), c1 = std::min(last, c + 1);
      // Central differences inside the grid and one-sided ones at its rim. Example: heights 1 and
      // 3 on either side with cells 1 apart give a slope of 1 along that axis.
      const double dr = (heights[r1][c] - heights[r0][c]) / ((r1 - r0) * cellSize);
      const double dc = (heights[r][c1] - heights[r][c0]) / ((c1 - c0) * cellSize);
      // The gradient's length becomes an angle from level in degrees; a gradient of 1 is 45°.
      const double slope = std::atan(std::hypot(dr, dc)) * 180 / std::numbers::pi;
      // Heights are turned into heightmap levels so they can be compared with the fill's level
      // range.
      const double level = heights[r][c] / HeightPerLevel;
      coverage[WeightIndex(r, c)] =
          static_cast<float>(Ramp(slope, fill.minSlope, fill.maxSlope, fill.softEdge) *
                             Ramp(level, fill.minLevel, fill.maxLevel, fill.softEdge));
    }
  }
  for (int r = 0; r < WeightMapSize; ++r) {
    for (int c = 0; c < WeightMapSize; ++c) {
      // Samples past the grid copy the nearest edge corner, so the whole map has a value.
      if (r > last || c > last)
        coverage[WeightIndex(r, c)] = coverage[WeightIndex(std::min(r, last), std::min(c, last))];
    }
  }
  return coverage;
}

void FillGroundLayer(GroundLayers& layers, int layer, const std::vector<float>& coverage) {
  if (layer < 0 || layer > static_cast<int>(layers.size())) return;
  // Coverage is used directly as the blend share: 1 gives the layer the whole sample, 0.4 moves it
  // 40% of the way.
  for (std::size_t i = 0; i < coverage.size(); ++i) BlendTowardLayer(layers, layer, i, coverage[i]);
  layers.WeightsChanged(WholeWeightMap);
}

void SetLayerWeights(GroundLayers& layers, int layer, const WeightMap& weights) {
  if (layer < 1 || layer > static_cast<int>(layers.size())) return;
  layers[layer - 1].weights = weights;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    // `others` is the sum of every other added layer at this sample.
    const int others = AddedWeight(layers, i) - weights[i];
    const int room = FullWeight - weights[i];
    // Where the layers already fit, they are left alone.
    if (others <= room) continue;
    for (int k = 1; k <= static_cast<int>(layers.size()); ++k) {
      if (k != layer)
        layers[k - 1].weights[i] = static_cast<uint8_t>(layers[k - 1].weights[i] * room / others);
    }
  }
  layers.WeightsChanged(WholeWeightMap);
}
