/*
 * Turns a heightmap picture into the terrain's corner heights. ReadHeightmapCanvas copies the
 * picture's top-left HeightsSize square onto a canvas prefilled with the background level, keeping
 * a 16-bit grey picture at 16 bits and making any other opaque 32-bit colour. HeightsOf then reads
 * every corner from such a canvas: fine levels for a 16-bit canvas, red times HeightPerLevel
 * otherwise. LoadHMap runs the two in that order and keeps the canvas. ChangedCorners compares two
 * canvases corner by corner through their fine levels.
 */
#include "terrain/HeightMap.h"

#include <algorithm>

#include "platform/TextureImage.h"
#include "terrain/HeightLevels.h"

namespace {
// A pixel outside the canvas reads the background level, so a canvas smaller than the grid still
// gives every corner a height.
int LevelAt(const QImage& canvas, int x, int y) {
  return canvas.valid(x, y) ? qRed(canvas.pixel(x, y)) : CanvasBackgroundRed;
}
}  // namespace

QImage ReadHeightmapCanvas(const std::string& FPath) {
  const QImage picture = ReadPictureCorner(FPath, HeightsSize, HeightsSize);
  // A larger picture is cut to the grid; a smaller one leaves the rest of the canvas at the
  // background level.
  const int width = std::min(picture.width(), HeightsSize), height = std::min(picture.height(), HeightsSize);
  if (picture.format() == QImage::Format_Grayscale16) {
    // The background is given in fine steps, so uncovered pixels hold the same level a flat 8-bit
    // canvas would.
    QImage canvas = FineHeightmapCanvas(CanvasBackgroundRed * FineStepsPerLevel);
    for (int y = 0; y < height; ++y) {
      // Each row is copied as raw 16-bit samples, only its first `width`, with no conversion.
      std::copy_n(reinterpret_cast<const std::uint16_t*>(picture.constScanLine(y)), width,
                  reinterpret_cast<std::uint16_t*>(canvas.scanLine(y)));
    }
    return canvas;
  }
  QImage canvas = FlatHeightmapCanvas(CanvasBackgroundRed);
  // Straight (not premultiplied) colour: the level is the red channel whatever the alpha.
  const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    auto* to = reinterpret_cast<QRgb*>(canvas.scanLine(y));
    // Forcing full alpha keeps the red level as read: a transparent 0x00640000 becomes 0xFF640000
    // and still gives level 100.
    for (int x = 0; x < width; ++x) to[x] = from[x] | 0xFF000000u;
  }
  return canvas;
}

QImage FlatHeightmapCanvas(int level) {
  QImage canvas(HeightsSize, HeightsSize, QImage::Format_RGB32);
  canvas.fill(QColor(level, level, level));
  return canvas;
}

HeightArray HeightsOf(const QImage& canvas) {
  HeightArray heights{};
  if (HasFineLevels(canvas)) {
    for (int y = 0; y < HeightsSize; ++y) {
      // Past the canvas's last row `row` is null, so those corners, and those past its width, come
      // from FineLevelAt instead.
      const auto* row =
          y < canvas.height() ? reinterpret_cast<const std::uint16_t*>(canvas.constScanLine(y)) : nullptr;
      for (int x = 0; x < HeightsSize; ++x)
        heights[y][x] = HeightOfFineLevel(row && x < canvas.width() ? row[x] : FineLevelAt(canvas, x, y));
    }
    return heights;
  }
  for (int y = 0; y < HeightsSize; ++y)
    for (int x = 0; x < HeightsSize; ++x) heights[y][x] = LevelAt(canvas, x, y) * HeightPerLevel;
  return heights;
}

QImage LoadHMap(HeightArray& Arr, const std::string& FPath) {
  QImage canvas = ReadHeightmapCanvas(FPath);
  Arr = HeightsOf(canvas);
  return canvas;
}

CornerBlock ChangedCorners(const QImage& before, const QImage& after) {
  CornerBlock changed;
  for (int y = 0; y < HeightsSize; ++y)
    for (int x = 0; x < HeightsSize; ++x)
      if (FineLevelAt(before, x, y) != FineLevelAt(after, x, y)) changed.Include({y, x, y, x});
  return changed;
}
