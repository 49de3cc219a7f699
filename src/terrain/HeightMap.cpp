#include "terrain/HeightMap.h"

#include <algorithm>

#include "platform/TextureImage.h"

namespace {
// Red of the canvas pixel where the picture's pixel lies over the canvas background.
int CanvasRed(QRgb pixel) {
  const int alpha = qAlpha(pixel);
  if (alpha == 255) return qRed(pixel);
  return (qRed(pixel) * alpha + CanvasBackgroundRed * (255 - alpha) + 127) / 255;
}
}  // namespace

QImage LoadHMap(HeightArray& Arr, const std::string& FPath) {
  QImage picture = ReadTextureImage(FPath);
  const int width = std::min(picture.width(), HeightsSize), height = std::min(picture.height(), HeightsSize);
  const QImage pixels = picture.copy(0, 0, width, height).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < HeightsSize; ++y) {
    const auto* line = y < height ? reinterpret_cast<const QRgb*>(pixels.constScanLine(y)) : nullptr;
    for (int x = 0; x < HeightsSize; ++x) {
      const int red = (line && x < width) ? CanvasRed(line[x]) : CanvasBackgroundRed;
      Arr[y][x] = static_cast<float>(red * 12);
    }
  }
  return picture;
}
