/*
 * Keeps the change notices of GroundLayers. Every operation that replaces the list takes a fresh
 * generation from one process-wide counter and clears the per-row revisions. WeightsChanged raises
 * the revision and stamps the rows it touched, which RowsChangedSince then scans. The free
 * functions derive layer 0's weight and check the maps.
 */
#include "terrain/GroundLayers.h"

#include <algorithm>
#include <atomic>

uint64_t GroundLayers::NewGeneration() {
  // Layers are built on workers too (a project read aside).
  static std::atomic<uint64_t> last{0};
  // Pre-increment means generation 0 is never issued.
  return ++last;
}

void GroundLayers::Replaced() {
  generation_ = NewGeneration();
  revision_ = 0;
  // Zeroed rows report nothing to RowsChangedSince(0) until weights are announced.
  rowRevision_.fill(0);
}

GroundLayers& GroundLayers::operator=(const GroundLayers& other) {
  layers_ = other.layers_;
  Replaced();
  return *this;
}

GroundLayers& GroundLayers::operator=(GroundLayers&& other) noexcept {
  if (this == &other) return *this;
  layers_ = std::move(other.layers_);
  other.layers_.clear();
  // The moved-from object is left empty under a new generation of its own, so it cannot pass for
  // the moved layers.
  other.Replaced();
  Replaced();
  return *this;
}

void GroundLayers::push_back(GroundLayer layer) {
  layers_.push_back(std::move(layer));
  Replaced();
}

GroundLayers::iterator GroundLayers::erase(const_iterator at) {
  const auto next = layers_.erase(at);
  Replaced();
  return next;
}

void GroundLayers::clear() {
  layers_.clear();
  Replaced();
}

void GroundLayers::WeightsChanged(const CornerBlock& samples) {
  const CornerBlock rows = samples.ClippedTo(0, WeightMapSize - 1);
  if (rows.Empty()) return;
  ++revision_;
  // Example: rows 3..5 announced at revision 7 make the revision 8 and stamp rows 3, 4 and 5 with
  // 8.
  std::fill(rowRevision_.begin() + rows.row0, rowRevision_.begin() + rows.row1 + 1, revision_);
}

GroundLayers::RowRange GroundLayers::RowsChangedSince(uint64_t revision) const {
  // Stays {WeightMapSize, 0}, which is empty, when no row is newer. Otherwise it spans the first
  // to last changed row and may enclose unchanged rows between them.
  RowRange range{WeightMapSize, 0};
  for (int row = 0; row < WeightMapSize; ++row) {
    if (rowRevision_[row] <= revision) continue;
    range.first = std::min(range.first, row);
    range.end = row + 1;
  }
  return range;
}

int AddedWeight(const GroundLayers& layers, std::size_t index) {
  int sum = 0;
  for (const GroundLayer& layer : layers) sum += layer.weights[index];
  return sum;
}

int LayerWeight(const GroundLayers& layers, int layer, std::size_t index) {
  // Layer indices are off by one: added layer k sits at [k - 1].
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
