#include "terrain/GroundLayers.h"

int AddedWeight(const GroundLayers& layers, std::size_t index) {
  int sum = 0;
  for (const GroundLayer& layer : layers) sum += layer.weights[index];
  return sum;
}

int LayerWeight(const GroundLayers& layers, int layer, std::size_t index) {
  return layer == 0 ? FullWeight - AddedWeight(layers, index) : layers[layer - 1].weights[index];
}

bool WeightsValid(const GroundLayers& layers) {
  constexpr std::size_t samples = static_cast<std::size_t>(WeightMapSize) * WeightMapSize;
  for (const GroundLayer& layer : layers) {
    if (layer.weights.size() != samples) return false;
  }
  for (std::size_t i = 0; i < samples; ++i) {
    if (AddedWeight(layers, i) > FullWeight) return false;
  }
  return true;
}
