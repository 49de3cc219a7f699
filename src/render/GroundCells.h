// The ground's layers cell by cell, as the device draws them (GroundCell): each cell names the
// added layers with the most weight over its four corners, at most GroundCellLayers of them,
// heaviest first (the lower layer on a tie), so that a pixel samples as many pictures however
// many layers the ground has. Where no more layers than that meet in a cell it is drawn exactly
// as the weights say. Where more meet, at each corner the layers left out give their weight to
// those kept there, in proportion, so that layer 0 keeps its own share; at a corner where only
// layers left out have weight, it goes to layer 0.
#pragma once

#include <vector>

#include "platform/GraphicsDevice.h"
#include "terrain/GroundLayers.h"

// Cells per side: one between each two samples of the weight maps.
inline constexpr int GroundCellsPerSide = WeightMapSize - 1;

// Cell (row, column): its corners are samples row..row + 1, column..column + 1.
GroundCell PackGroundCell(const GroundLayers& layers, int row, int column);

// The cells of rows row0..row1, row after row.
std::vector<GroundCell> PackGroundCells(const GroundLayers& layers, int row0, int row1);
