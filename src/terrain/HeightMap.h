// Reading a heightmap picture into the height array.
#pragma once

#include <QImage>
#include <string>

#include "terrain/TerrainMesh.h"

// Samples pixels x, y = 0..80 of the picture at `FPath` (format from its content, whatever the
// extension) into Arr(y, x) = red × 12; alpha is ignored. Pixels the picture does not cover read
// the canvas background, the grey of a button face (red 212). Only the top-left 81 × 81 pixels
// are read (and decoded where the format allows); they are returned for the minimap. Raises a
// FileError naming the file when it cannot be read.
QImage LoadHMap(HeightArray& Arr, const std::string& FPath);

// Terrain height of one heightmap level.
inline constexpr float HeightPerLevel = 12;

// Red level of the sampling canvas where no picture covers it.
inline constexpr int CanvasBackgroundRed = 212;
