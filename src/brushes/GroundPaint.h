// Painting the ground's layers: one dab of the brush over the weight maps, and filling a layer
// by the ground's slope and height. Every change keeps each sample's added weights at most 255;
// weight a layer loses flows to layer 0 (the terrain's texture).
#pragma once

#include "brushes/GroundBrush.h"
#include "terrain/GridBlock.h"
#include "terrain/GroundLayers.h"

enum class GroundPaintMode { Paint, Erase, Smooth };

// Ctrl erases the chosen layer, Shift smooths every layer's weights.
GroundPaintMode PaintModeFor(BrushKeys keys);

// Weight one dab at the brush's centre moves at full strength, as a share of what is left to move.
inline constexpr double PaintSharePerDab = 0.25;

// One dab of `brush` (its size, strength and falloff; its tool is not used) centred on grid
// point (row, column) on layer `layer` (0 .. layers.size()). Returns the samples that changed.
CornerBlock PaintGroundDab(GroundLayers& layers, int layer, double row, double column,
                           const GroundBrush& brush, GroundPaintMode mode);

// Moves sample `index` towards layer `layer` alone by `share` (0..1): the layer gains that share of
// the weight it lacks (at least one level while it lacks any), the others lose that share.
void BlendTowardLayer(GroundLayers& layers, int layer, std::size_t index, double share);

// Where "Fill by slope and height" puts the chosen layer: slopes between two angles (degrees from
// level) and heights between two heightmap levels, fading out over `softEdge` degrees and levels
// beyond them.
struct GroundFill {
  double minSlope = 0, maxSlope = 30;
  double minLevel = 0, maxLevel = 255;
  double softEdge = 5;
};

// The ground a fill reads: the terrain's corner heights, rows and columns 0..gridSize, `cellSize`
// apart. The heightmap's samples beyond gridSize lie off the terrain and are not read.
struct FillGround {
  HeightArray heights{};
  int gridSize = HeightsSize - 1;
  float cellSize = 0;
};

// The share (0..1) of the fill at every weight-map sample, in WeightMap order: what the preview
// shows. An edge corner's slope is read from the ground on its one side; a sample beyond the
// grid takes the share of the edge corner nearest it.
std::vector<float> FillCoverage(const FillGround& ground, const GroundFill& fill);

// Applies FillCoverage to layer `layer` with BlendTowardLayer.
void FillGroundLayer(GroundLayers& layers, int layer, const std::vector<float>& coverage);

// Gives layer `layer` (1 ..) the weights `weights`; where the sum would pass 255 the other added
// layers are scaled down together to make room, so that the imported weights are kept whole.
void SetLayerWeights(GroundLayers& layers, int layer, const WeightMap& weights);
