/*
 * Sculpts a private copy of the heightmap canvas for one stroke. The constructor reads the red
 * levels into a fractional grid and a grid of heights. MoveTo spaces dabs along the mouse path,
 * and each Dab shifts the levels inside the rim. Result writes the rounded levels of the touched
 * block back over the original picture.
 */
#include "builder/SculptStroke.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "builder/LevelPicture.h"
#include "terrain/HeightMap.h"

// Converting to RGB32 makes pixel reads give red levels whatever the source format. The corner
// limit is clamped into the grid before any dab uses it.
SculptStroke::SculptStroke(const QImage& canvas, int lastCorner, uint32_t seed)
    : before_(canvas.convertToFormat(QImage::Format_RGB32)),
      lastCorner_(std::clamp(lastCorner, 0, HeightsSize - 1)),
      seed_(seed) {
  // Any other size is refused, because every row and column up to HeightsSize - 1 is read into the
  // grids below.
  if (before_.width() != HeightsSize || before_.height() != HeightsSize) {
    throw std::invalid_argument("a heightmap canvas of " + std::to_string(canvas.width()) + " x " +
                                std::to_string(canvas.height()) + " pixels cannot be sculpted (" +
                                std::to_string(HeightsSize) + " x " + std::to_string(HeightsSize) +
                                " expected)");
  }
  for (int r = 0; r < HeightsSize; ++r) {
    for (int c = 0; c < HeightsSize; ++c) {
      levels_[r][c] = qRed(before_.pixel(c, r));
      heights_[r][c] = static_cast<float>(levels_[r][c] * HeightPerLevel);
    }
  }
}

CornerBlock SculptStroke::MoveTo(const std::optional<BrushPoint>& point, const SculptBrush& brush,
                                 SculptKeys keys) {
  if (!point) {
    path_.MoveTo(std::nullopt, brush.Spacing());
    return {};
  }
  const SculptTool tool = EffectiveTool(brush.tool, keys);
  // Flatten's target is the level under the stroke's first point on the ground, kept for the rest
  // of the stroke.
  if (!target_) target_ = point->level;
  CornerBlock changed;
  for (const PathPoint& dab : path_.MoveTo(PathPoint{point->row, point->column}, brush.Spacing())) {
    changed.Include(Dab(dab.x, dab.y, brush, tool));
  }
  return changed;
}

double SculptStroke::NeighbourhoodAverage(const LevelField& field, int row, int column) const {
  double sum = 0;
  int count = 0;
  for (int r = std::max(0, row - 1); r <= std::min(lastCorner_, row + 1); ++r) {
    for (int c = std::max(0, column - 1); c <= std::min(lastCorner_, column + 1); ++c) {
      sum += field[r][c];
      ++count;
    }
  }
  // Count is at least 1, since Dab clips each cell into 0..lastCorner_. A corner cell averages 4
  // values, an edge cell 6 and an inner one 9.
  return sum / count;
}

CornerBlock SculptStroke::Dab(double row, double column, const SculptBrush& brush, SculptTool tool) {
  const int radius = std::clamp(brush.radius, SculptBrush::MinRadius, SculptBrush::MaxRadius);
  const double strength =
      std::clamp(brush.strength, SculptBrush::MinStrength, SculptBrush::MaxStrength) / 100.0;
  // The corners strictly inside the brush's rim.
  const CornerBlock block = CornerBlock{static_cast<int>(std::floor(row - radius)) + 1,
                                        static_cast<int>(std::floor(column - radius)) + 1,
                                        static_cast<int>(std::ceil(row + radius)) - 1,
                                        static_cast<int>(std::ceil(column + radius)) - 1}
                                .ClippedTo(0, lastCorner_);
  if (block.Empty()) return {};
  // Smooth reads neighbours from a snapshot taken before the dab, so cells already smoothed in
  // this dab do not feed later ones.
  if (tool == SculptTool::Smooth) scratch_ = levels_;
  CornerBlock moved;
  for (int r = block.row0; r <= block.row1; ++r) {
    for (int c = block.col0; c <= block.col1; ++c) {
      // With radius 8, a corner 4 cells from the centre sits at t = 0.5.
      const double weight = FalloffWeight(brush.falloff, std::hypot(r - row, c - column) / radius);
      if (weight == 0) continue;
      const double amount = strength * weight;
      double& level = levels_[r][c];
      switch (tool) {
        case SculptTool::Raise:
          level += amount * SculptBrush::LevelsPerDab;
          break;
        case SculptTool::Lower:
          level -= amount * SculptBrush::LevelsPerDab;
          break;
        case SculptTool::Smooth:
          level += amount * (NeighbourhoodAverage(scratch_, r, c) - level);
          break;
        case SculptTool::Flatten:
          level += amount * (*target_ - level);
          break;
        case SculptTool::Noise:
          level += amount * SculptBrush::LevelsPerDab * ValueNoise(seed_, r, c);
          break;
      }
      level = std::clamp(level, 0.0, 255.0);
      // The ground shows the level the stroke keeps, so that the release has nothing to redo.
      const float height = static_cast<float>(std::lround(level) * HeightPerLevel);
      // Only corners whose rounded height changed are reported, so a dab too weak to shift a whole
      // level asks for no redraw.
      if (height != heights_[r][c]) moved.Include({r, c, r, c});
      heights_[r][c] = height;
    }
  }
  touched_.Include(block);
  return moved;
}

QImage SculptStroke::Result() const {
  LevelPicture result(HeightsSize, HeightsSize);
  // Starting from the picture before leaves every pixel outside the touched block as it was.
  // Inside the block, only pixels whose rounded level differs are rewritten, with green and blue
  // set to 0.
  result.SetPicture(before_);
  if (touched_.Empty()) return result.Image();
  for (int r = touched_.row0; r <= touched_.row1; ++r) {
    for (int c = touched_.col0; c <= touched_.col1; ++c) {
      const int rounded = static_cast<int>(std::lround(levels_[r][c]));
      if (rounded != result.Level(c, r)) result.SetLevel(c, r, rounded);
    }
  }
  return result.Image();
}
