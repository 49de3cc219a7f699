// One sculpt stroke, press to release: dabs of the brush along the mouse's path on the ground,
// accumulated at full precision over the heightmap's levels and rounded for the ground and the
// picture, so that the ground shows during the stroke what the stroke keeps.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <optional>

#include "brushes/GroundBrush.h"
#include "terrain/BrushPath.h"
#include "terrain/GridBlock.h"
#include "terrain/TerrainMesh.h"

// A point of the mouse's path on the ground in grid units: row = x / cell size, column =
// z / cell size (as the heightmap's rows and columns), level = height in heightmap levels.
struct BrushPoint {
  double row = 0, column = 0, level = 0;
};

class SculptStroke {
 public:
  using LevelField = std::array<std::array<double, HeightsSize>, HeightsSize>;  // [row][column]

  // `canvas` is the heightmap picture the stroke starts from (HeightsSize square, levels in
  // red, or 16-bit grey: the stroke keeps its precision); only corners 0..lastCorner in both
  // directions change. `seed` makes the noise and the erosion's droplets.
  SculptStroke(const QImage& canvas, int lastCorner, uint32_t seed);

  // The mouse went to `point` on the ground, or off the terrain (nothing). Puts dabs along the
  // path from the last point a brush spacing apart, however many moves the path took. The
  // stroke's first point, and the first after the path came back onto the terrain, gets a dab
  // of its own. Returns the corners whose height (the rounded level) changed.
  CornerBlock MoveTo(const std::optional<BrushPoint>& point, const GroundBrush& brush, BrushKeys keys);

  // The levels at full precision, in 8-bit levels (of 0..255) whatever the canvas.
  const LevelField& Levels() const { return levels_; }
  // The terrain's heights for these levels rounded, every corner.
  const HeightArray& Heights() const { return heights_; }
  // Every corner a dab reached so far.
  const CornerBlock& Touched() const { return touched_; }
  // The picture the stroke started from, and that picture with the stroke's levels rounded:
  // pixels whose rounded level is the one they had keep their colour.
  const QImage& Before() const { return before_; }
  QImage Result() const;

 private:
  CornerBlock Dab(double row, double column, const GroundBrush& brush, SculptMode tool);
  CornerBlock ErodeDab(double row, double column, const GroundBrush& brush);
  // The height of `level` as the canvas keeps it (rounded to its levels).
  float HeightOf(double level) const;
  double NeighbourhoodAverage(const LevelField& field, int row, int column) const;

  QImage before_;
  bool fine_;  // 16-bit levels
  int lastCorner_;
  uint32_t seed_;
  LevelField levels_{};
  LevelField scratch_{};  // the levels before a smoothing dab
  HeightArray heights_{};
  CornerBlock touched_;
  std::optional<double> target_;  // Flatten's level: the ground where the stroke began
  BrushPath path_;                // in rows and columns
  std::uint32_t dabs_ = 0;        // erosion dabs so far, each seeding its own droplets
};
