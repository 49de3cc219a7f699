// The heightmap as the terrain is built from it: a picture of 81 × 81 pixels whose red channel
// holds each grid corner's height level (0 to 255), or a 16-bit grey one (terrain/HeightLevels.h).
#pragma once

#include <QImage>
#include <string>

#include "terrain/TerrainMesh.h"

// Terrain height of one heightmap level.
inline constexpr float HeightPerLevel = 12;

// Red level of the sampling canvas where no picture covers it.
inline constexpr int CanvasBackgroundRed = 212;

// Reads the heightmap picture at `FPath` (format from its content, whatever the extension) as
// the terrain sees it: its top-left 81 × 81 pixels (decoded alone where the format allows) on a
// canvas whose uncovered pixels hold the background level; alpha is ignored. A 16-bit grey
// picture gives a 16-bit canvas. Raises a FileError
// naming the file when it cannot be read.
QImage ReadHeightmapCanvas(const std::string& FPath);

// A canvas of `level` everywhere.
QImage FlatHeightmapCanvas(int level = 0);

// The heights of a canvas: Arr(y, x) = red of pixel (x, y) × 12 (16-bit level × 12 / 257); a
// pixel the picture lacks reads the background level.
HeightArray HeightsOf(const QImage& canvas);

// Samples the heightmap at `FPath` into Arr as ReadHeightmapCanvas reads it; returns the canvas.
QImage LoadHMap(HeightArray& Arr, const std::string& FPath);

// The grid corners whose level differs between two canvases; empty when none does.
CornerBlock ChangedCorners(const QImage& before, const QImage& after);
