#include "export/GroundMaterials.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <array>
#include <set>

namespace {
// The picture's file name without folder and extension; stored paths use backslashes.
std::string PictureStem(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

// Stored paths are UTF-8: a letter outside ASCII is one character, made one '_'.
std::string MaterialWord(const std::string& text) {
  std::string word;
  for (const char32_t c : QString::fromStdString(text).toUcs4()) {
    const char32_t lower = (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
    const bool kept = (lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9') || lower == '_';
    word += kept ? static_cast<char>(lower) : '_';
  }
  if (word.size() > MaxMaterialName) word.resize(MaxMaterialName);
  return word;
}
}  // namespace

std::vector<std::string> GroundMaterialNames(const GroundLayers& layers) {
  std::vector<std::string> names{TerrainMaterial};
  std::set<std::string> taken{TerrainMaterial};
  for (const GroundLayer& layer : layers) {
    const std::string base = MaterialWord(PictureStem(layer.texture));
    std::string name = base;
    for (int n = 2; taken.count(name); ++n) {
      const std::string suffix = "_" + std::to_string(n);
      name = base.substr(0, MaxMaterialName - suffix.size()) + suffix;
    }
    taken.insert(name);
    names.push_back(name);
  }
  return names;
}

std::vector<int32_t> TriangleMaterials(const GroundLayers& layers, int gridSize) {
  std::vector<int32_t> materials;
  materials.reserve(static_cast<std::size_t>(gridSize) * gridSize * 2);
  const int count = static_cast<int>(layers.size()) + 1;
  // Layer 0's weights, worked out once rather than at every corner of every triangle.
  WeightMap base(static_cast<std::size_t>(WeightMapSize) * WeightMapSize);
  for (std::size_t i = 0; i < base.size(); ++i) base[i] = static_cast<uint8_t>(LayerWeight(layers, 0, i));
  auto heaviest = [&](const std::array<std::size_t, 3>& corners) {
    int best = 0, bestSum = base[corners[0]] + base[corners[1]] + base[corners[2]];
    for (int layer = 1; layer < count; ++layer) {
      const WeightMap& w = layers[layer - 1].weights;
      const int sum = w[corners[0]] + w[corners[1]] + w[corners[2]];
      if (sum > bestSum) best = layer, bestSum = sum;
    }
    return best;
  };
  // Cell (a, b)'s triangles: 1 is corners (a-1, b-1), (a, b-1), (a, b); 2 is (a-1, b-1), (a, b), (a-1, b).
  for (int a = 1; a <= gridSize; ++a) {
    for (int b = 1; b <= gridSize; ++b) {
      const std::size_t p00 = WeightIndex(a - 1, b - 1), p10 = WeightIndex(a, b - 1), p11 = WeightIndex(a, b),
                        p01 = WeightIndex(a - 1, b);
      materials.push_back(heaviest({p00, p10, p11}));
      materials.push_back(heaviest({p00, p11, p01}));
    }
  }
  return materials;
}
