// Heightmap levels at 16 bits. A heightmap canvas is either 8-bit (RGB32, the level in red, 12
// units a level) or 16-bit (Grayscale16, level L of 0-65535 at L × 12 / 257 units), so that 8-bit
// level l and 16-bit level 257 × l stand at one height and both span 0-3060 units. The functions
// here read either kind on the 16-bit scale ("fine levels").
#pragma once

#include <QImage>
#include <array>
#include <cstdint>

#include "terrain/TerrainMesh.h"

inline constexpr int FineStepsPerLevel = 257;  // 16-bit levels in one 8-bit level
inline constexpr int MaxFineLevel = 65535;
inline constexpr float MaxTerrainHeight = 3060;

using FineLevelGrid = std::array<std::array<std::uint16_t, HeightsSize>, HeightsSize>;  // [row][column]

// The canvas holds 16-bit levels.
bool HasFineLevels(const QImage& canvas);

// The level of pixel (x, y) on the 16-bit scale (an 8-bit level × 257); the canvas background
// level where the canvas has no such pixel.
int FineLevelAt(const QImage& canvas, int x, int y);

// The height of 16-bit level `level`: level × 12 / 257 (the multiplication gives the same float for
// every level, and costs a fraction of the division).
inline float HeightOfFineLevel(int level) { return static_cast<float>(level * (12.0 / FineStepsPerLevel)); }

// A 16-bit canvas of `level` everywhere.
QImage FineHeightmapCanvas(int level);
// A 16-bit canvas of the levels.
QImage FineCanvasOf(const FineLevelGrid& levels);
// The 16-bit levels of any canvas.
FineLevelGrid FineLevelsOf(const QImage& canvas);

// `canvas` at 16 bits: every pixel keeps its height.
QImage WithFineLevels(const QImage& canvas);

// The document's canvas after an edit made on its 8-bit view (the Terrain Builder): a pixel whose
// 8-bit level the edit left as shown keeps its 16-bit level, one the edit changed takes
// 257 × the new level. An 8-bit document takes the edit as it is.
QImage WithCoarseEdits(const QImage& document, const QImage& edited);

// `before` (8 or 16 bits, 81 × 81) with the heights rounded to its levels; an 8-bit pixel whose
// level stays keeps its colour.
QImage CanvasOfHeights(const HeightArray& heights, const QImage& before);
