/*
 * Keeps a sculpt stroke's heightmap twice: as full-precision levels, and as the heights those
 * levels round to, both built from the canvas in the constructor. MoveTo turns mouse moves into
 * path dabs. Dab applies the chosen tool inside the brush's reach, while ErodeDab runs droplet
 * erosion over a copy of the whole field. Both recompute heights and report only corners whose
 * rounded height moved. touched_ grows with the corners dabs reach, and Result writes only that
 * block back over a copy of the starting picture, as 16-bit values or through LevelPicture.
 */
#include "brushes/SculptStroke.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "builder/LevelPicture.h"
#include "terrain/Erosion.h"
#include "terrain/HeightLevels.h"
#include "terrain/HeightMap.h"

// A canvas without fine levels is converted to RGB32, so its level can be read from each pixel's
// red channel. A fine canvas is kept as it is and read through FineLevelAt.
SculptStroke::SculptStroke(const QImage& canvas, int lastCorner, uint32_t seed)
    : before_(HasFineLevels(canvas) ? canvas : canvas.convertToFormat(QImage::Format_RGB32)),
      fine_(HasFineLevels(canvas)),
      lastCorner_(std::clamp(lastCorner, 0, HeightsSize - 1)),
      seed_(seed) {
  // Any canvas other than HeightsSize square throws std::invalid_argument before a level is read,
  // even when lastCorner would limit the changes to a smaller block.
  if (before_.width() != HeightsSize || before_.height() != HeightsSize) {
    throw std::invalid_argument("a heightmap canvas of " + std::to_string(canvas.width()) + " x " +
                                std::to_string(canvas.height()) + " pixels cannot be sculpted (" +
                                std::to_string(HeightsSize) + " x " + std::to_string(HeightsSize) +
                                " expected)");
  }
  for (int r = 0; r < HeightsSize; ++r) {
    for (int c = 0; c < HeightsSize; ++c) {
      // Fine values are divided by FineStepsPerLevel, so both kinds of canvas hold levels on the
      // 8-bit scale; a fine value of FineStepsPerLevel * 100 becomes level 100.
      levels_[r][c] =
          fine_ ? FineLevelAt(before_, c, r) / double(FineStepsPerLevel) : qRed(before_.pixel(c, r));
      heights_[r][c] = HeightOf(levels_[r][c]);
    }
  }
}

CornerBlock SculptStroke::MoveTo(const std::optional<BrushPoint>& point, const GroundBrush& brush,
                                 BrushKeys keys) {
  // The path is told of the gap, and nothing changes on this move.
  if (!point) {
    path_.MoveTo(std::nullopt, brush.Spacing());
    return {};
  }
  const SculptMode tool = EffectiveTool(brush.tool, keys);
  // Flatten's target is the ground level under the first point on the terrain, and it is kept for
  // the whole stroke.
  if (!target_) target_ = point->level;
  CornerBlock changed;
  for (const PathPoint& dab : path_.MoveTo(PathPoint{point->row, point->column}, brush.Spacing())) {
    changed.Include(Dab(dab.x, dab.y, brush, tool));
  }
  return changed;
}

// Averages the up to 3x3 corners around (row, column), clipped to 0..lastCorner_. At (0, 0) only
// the four corners of rows and columns 0..1 count.
double SculptStroke::NeighbourhoodAverage(const LevelField& field, int row, int column) const {
  double sum = 0;
  int count = 0;
  for (int r = std::max(0, row - 1); r <= std::min(lastCorner_, row + 1); ++r) {
    for (int c = std::max(0, column - 1); c <= std::min(lastCorner_, column + 1); ++c) {
      sum += field[r][c];
      ++count;
    }
  }
  return sum / count;
}

CornerBlock SculptStroke::Dab(double row, double column, const GroundBrush& brush, SculptMode tool) {
  const int radius = brush.Radius();
  const double strength = brush.Share();
  // Reach is the block of corners the brush can touch, limited to lastCorner_. When it is empty,
  // no tool runs, not even erosion, and touched_ stays as it was.
  const CornerBlock block = brush.Reach(row, column, lastCorner_);
  if (block.Empty()) return {};
  if (tool == SculptMode::Erode) return ErodeDab(row, column, brush);
  // Smooth reads its neighbours from a snapshot taken before the dab. Without it, corners already
  // smoothed in this loop would feed the ones after them, and the result would depend on loop
  // order.
  if (tool == SculptMode::Smooth) scratch_ = levels_;
  CornerBlock moved;
  for (int r = block.row0; r <= block.row1; ++r) {
    for (int c = block.col0; c <= block.col1; ++c) {
      // The weight depends on distance over radius: a corner 2 cells from the dab's centre with
      // radius 4 gets FalloffWeight(falloff, 0.5). A corner weighted 0 keeps its level and height.
      const double weight = FalloffWeight(brush.falloff, std::hypot(r - row, c - column) / radius);
      if (weight == 0) continue;
      const double amount = strength * weight;
      double& level = levels_[r][c];
      switch (tool) {
        case SculptMode::Raise:
          level += amount * GroundBrush::LevelsPerDab;
          break;
        case SculptMode::Lower:
          level -= amount * GroundBrush::LevelsPerDab;
          break;
        case SculptMode::Smooth:
          // Smooth and Flatten move a level the share `amount` of the way to their goal: with
          // amount 0.5, a level of 10 moves toward an average of 20 and ends at 15.
          level += amount * (NeighbourhoodAverage(scratch_, r, c) - level);
          break;
        case SculptMode::Flatten:
          level += amount * (*target_ - level);
          break;
        case SculptMode::Noise:
          // The noise is asked for with the seed and the corner only, with no dab count, so each
          // dab over a corner asks for the same value.
          level += amount * GroundBrush::LevelsPerDab * ValueNoise(seed_, r, c);
          break;
        case SculptMode::Erode:
          break;
      }
      // Levels stay in 0..255 whatever the canvas, so a raise past 255 stops there.
      level = std::clamp(level, 0.0, 255.0);
      // The ground shows the level the stroke keeps, so that the release has nothing to redo.
      const float height = HeightOf(level);
      // A corner counts as moved only when its rounded height changes. A small raise that rounds
      // to the same height reports nothing, but the level keeps its fraction for later dabs.
      if (height != heights_[r][c]) moved.Include({r, c, r, c});
      heights_[r][c] = height;
    }
  }
  // The whole reach block is added, zero-weight corners included, and Result rewrites those
  // corners from their own levels.
  touched_.Include(block);
  return moved;
}

float SculptStroke::HeightOf(double level) const {
  // Fine canvases round to steps of 1/FineStepsPerLevel of a level, others to whole levels: on an
  // 8-bit canvas, level 100.4 gives 100 * HeightPerLevel.
  return fine_ ? HeightOfFineLevel(static_cast<int>(std::lround(level * FineStepsPerLevel)))
               : static_cast<float>(std::lround(level) * HeightPerLevel);
}

// Erosion works on a copy of the whole 0..lastCorner_ field, with DropletArea centring the
// droplets on the dab and the brush's radius. Only values that changed are copied back.
CornerBlock SculptStroke::ErodeDab(double row, double column, const GroundBrush& brush) {
  const int size = lastCorner_ + 1;
  ErosionField field{size, std::vector<double>(static_cast<std::size_t>(size) * size)};
  for (int r = 0; r < size; ++r)
    for (int c = 0; c < size; ++c) field.At(r, c) = levels_[r][c];
  HydraulicErosion droplets;
  // At least one droplet falls, scaled by the brush's share, so even a share near 0 drops one.
  droplets.droplets = std::max(1, static_cast<int>(std::lround(GroundBrush::DropletsPerDab * brush.Share())));
  // Each dab its own droplets, the same ones for the same stroke.
  ErodeHydraulic(field, droplets, seed_ + 0x9E3779B9u * ++dabs_,
                 DropletArea{false, row, column, double(brush.Radius())});
  CornerBlock moved;
  for (int r = 0; r < size; ++r) {
    for (int c = 0; c < size; ++c) {
      // The comparison is exact because values the erosion left alone are the copied doubles
      // themselves. So only corners that really changed join touched_, unlike Dab, which adds its
      // whole block.
      if (field.At(r, c) == levels_[r][c]) continue;
      levels_[r][c] = field.At(r, c);
      touched_.Include({r, c, r, c});
      const float height = HeightOf(levels_[r][c]);
      if (height != heights_[r][c]) moved.Include({r, c, r, c});
      heights_[r][c] = height;
    }
  }
  return moved;
}

QImage SculptStroke::Result() const {
  // A fine canvas is written as one 16-bit value per pixel, from the level times
  // FineStepsPerLevel, rounded. Only the touched block is rewritten on a copy of the starting
  // picture.
  if (fine_) {
    QImage result = before_.copy();
    for (int r = touched_.row0; r <= touched_.row1; ++r) {
      auto* row = reinterpret_cast<std::uint16_t*>(result.scanLine(r));
      for (int c = touched_.col0; c <= touched_.col1; ++c)
        row[c] = static_cast<std::uint16_t>(std::lround(levels_[r][c] * FineStepsPerLevel));
    }
    return result;
  }
  LevelPicture result(HeightsSize, HeightsSize);
  result.SetPicture(before_);
  // A stroke that touched nothing gives back the starting picture through LevelPicture.
  if (touched_.Empty()) return result.Image();
  for (int r = touched_.row0; r <= touched_.row1; ++r) {
    for (int c = touched_.col0; c <= touched_.col1; ++c) {
      const int rounded = static_cast<int>(std::lround(levels_[r][c]));
      // SetLevel is called only when the rounded level differs, so pixels whose level didn't
      // change keep their colour.
      if (rounded != result.Level(c, r)) result.SetLevel(c, r, rounded);
    }
  }
  return result.Image();
}
