/*
 * Packs the layers' weight maps into GroundCell records. For each cell it sums every added layer's
 * weight over the four corners, ranks the layers and keeps the first GroundCellLayers, copying
 * their corner weights. When some layers are dropped, each corner's kept weights are rescaled to
 * add up to that corner's total added weight. PackGroundCells does this row after row, so the
 * renderer can rewrite only some rows.
 */
#include "render/GroundCells.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {
// The samples of the cell's corners, in GroundCell's corner order.
std::array<std::size_t, 4> Corners(int row, int column) {
  return {WeightIndex(row, column), WeightIndex(row, column + 1), WeightIndex(row + 1, column),
          WeightIndex(row + 1, column + 1)};
}
}  // namespace

GroundCell PackGroundCell(const GroundLayers& layers, int row, int column) {
  const std::array<std::size_t, 4> corners = Corners(row, column);
  // Added layers with weight in the cell, heaviest first; stable, so the lower layer wins a tie.
  std::vector<std::pair<int, int>> present;  // (layer, weight over the corners)
  // Layers are numbered from 1 here; layers[k - 1] holds layer k, and that number is what the cell
  // stores.
  for (int k = 1; k <= static_cast<int>(layers.size()); ++k) {
    const WeightMap& w = layers[k - 1].weights;
    const int sum = w[corners[0]] + w[corners[1]] + w[corners[2]] + w[corners[3]];
    if (sum > 0) present.emplace_back(k, sum);
  }
  std::stable_sort(present.begin(), present.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  // kept is the number of layers the cell can hold, or fewer when fewer layers are present.
  const int kept = std::min<int>(GroundCellLayers, static_cast<int>(present.size()));

  GroundCell cell;
  for (int slot = 0; slot < kept; ++slot) cell.layers[slot] = static_cast<uint8_t>(present[slot].first);
  for (int corner = 0; corner < 4; ++corner) {
    auto& weights = cell.weights[corner];
    for (int slot = 0; slot < kept; ++slot)
      weights[slot] = layers[present[slot].first - 1].weights[corners[corner]];
    // With nothing dropped, the copied corner weights are already exact.
    if (kept == static_cast<int>(present.size())) continue;
    const int keptSum = std::accumulate(weights.begin(), weights.end(), 0);
    const int added = AddedWeight(layers, corners[corner]);
    // keptSum 0: only dropped layers weigh here, so their weight is left to layer 0. keptSum ==
    // added: the dropped layers have nothing at this corner.
    if (keptSum == 0 || keptSum == added) continue;
    int given = 0;
    for (uint8_t& weight : weights) {
      // Integer division floors, and the shortfall goes to the largest slot. Example: kept 50 and
      // 30 (sum 80) with added 100 give 62 and 37, so given is 99, and the 62 becomes 63.
      weight = static_cast<uint8_t>(weight * added / keptSum);
      given += weight;
    }
    *std::max_element(weights.begin(), weights.end()) += static_cast<uint8_t>(added - given);
  }
  return cell;
}

std::vector<GroundCell> PackGroundCells(const GroundLayers& layers, int row0, int row1) {
  std::vector<GroundCell> cells;
  cells.reserve(static_cast<std::size_t>(row1 - row0 + 1) * GroundCellsPerSide);
  for (int row = row0; row <= row1; ++row) {
    for (int column = 0; column < GroundCellsPerSide; ++column)
      cells.push_back(PackGroundCell(layers, row, column));
  }
  return cells;
}
