/*
 * Converts heightmap canvases between the 8-bit RGB32 form, whose level is the red channel, and
 * the 16-bit Grayscale16 form, whose scan lines are read and written directly as 16-bit values.
 * Reads multiply an 8-bit level by 257 so both forms share one scale. Writes clamp to each form's
 * range. WithCoarseEdits and CanvasOfHeights carry an edit or a height array back into whichever
 * form the document already has.
 */
#include "terrain/HeightLevels.h"

#include <algorithm>
#include <cmath>

#include "terrain/HeightMap.h"

namespace {
// Treating the scan line as 16-bit values holds only for Grayscale16 canvases. Every caller here
// either checks HasFineLevels or builds the canvas in that format.
std::uint16_t* FineRow(QImage& canvas, int y) { return reinterpret_cast<std::uint16_t*>(canvas.scanLine(y)); }
const std::uint16_t* FineRow(const QImage& canvas, int y) {
  return reinterpret_cast<const std::uint16_t*>(canvas.constScanLine(y));
}
}  // namespace

bool HasFineLevels(const QImage& canvas) { return canvas.format() == QImage::Format_Grayscale16; }

int FineLevelAt(const QImage& canvas, int x, int y) {
  // Outside the canvas, the background red level is scaled to the fine scale.
  if (!canvas.valid(x, y)) return CanvasBackgroundRed * FineStepsPerLevel;
  if (HasFineLevels(canvas)) return FineRow(canvas, y)[x];
  return qRed(canvas.pixel(x, y)) * FineStepsPerLevel;
}

QImage FineHeightmapCanvas(int level) {
  QImage canvas(HeightsSize, HeightsSize, QImage::Format_Grayscale16);
  const auto value = static_cast<std::uint16_t>(std::clamp(level, 0, MaxFineLevel));
  for (int y = 0; y < HeightsSize; ++y) std::fill_n(FineRow(canvas, y), HeightsSize, value);
  return canvas;
}

QImage FineCanvasOf(const FineLevelGrid& levels) {
  QImage canvas(HeightsSize, HeightsSize, QImage::Format_Grayscale16);
  for (int y = 0; y < HeightsSize; ++y) std::copy(levels[y].begin(), levels[y].end(), FineRow(canvas, y));
  return canvas;
}

FineLevelGrid FineLevelsOf(const QImage& canvas) {
  FineLevelGrid levels{};
  for (int y = 0; y < HeightsSize; ++y)
    for (int x = 0; x < HeightsSize; ++x)
      levels[y][x] = static_cast<std::uint16_t>(FineLevelAt(canvas, x, y));
  return levels;
}

QImage WithFineLevels(const QImage& canvas) {
  return HasFineLevels(canvas) ? canvas : FineCanvasOf(FineLevelsOf(canvas));
}

QImage WithCoarseEdits(const QImage& document, const QImage& edited) {
  // An 8-bit document has no finer levels to keep, so the edit replaces it whole.
  if (!HasFineLevels(document)) return edited.convertToFormat(QImage::Format_RGB32);
  QImage result = document.copy();
  for (int y = 0; y < HeightsSize; ++y) {
    for (int x = 0; x < HeightsSize; ++x) {
      const int shown = qRed(document.pixel(x, y));
      const int now = edited.valid(x, y) ? qRed(edited.pixel(x, y)) : CanvasBackgroundRed;
      // Example: an edit that leaves a pixel's shown level alone keeps its fine value, while one
      // that sets level 5 writes 1285.
      if (now != shown) FineRow(result, y)[x] = static_cast<std::uint16_t>(now * FineStepsPerLevel);
    }
  }
  return result;
}

QImage CanvasOfHeights(const HeightArray& heights, const QImage& before) {
  const bool fine = HasFineLevels(before);
  // Heights are in units, 12 to an 8-bit level. Example: height 60 gives 8-bit level 5, or fine
  // level 60 × 257 / 12 = 1285.
  const double perUnit = fine ? FineStepsPerLevel / 12.0 : 1 / 12.0;
  const int top = fine ? MaxFineLevel : 255;
  QImage canvas = fine ? WithFineLevels(before).copy() : before.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < HeightsSize; ++y) {
    for (int x = 0; x < HeightsSize; ++x) {
      const int level = std::clamp(static_cast<int>(std::lround(heights[y][x] * perUnit)), 0, top);
      if (fine) {
        FineRow(canvas, y)[x] = static_cast<std::uint16_t>(level);
      } else if (qRed(canvas.pixel(x, y)) != level) {
        canvas.setPixel(x, y, qRgb(level, level, level));
      }
    }
  }
  return canvas;
}
