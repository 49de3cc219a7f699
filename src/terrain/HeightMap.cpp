#include "terrain/HeightMap.h"

#include <algorithm>

#include "platform/TextureImage.h"

QImage LoadHMap(HeightArray& Arr, const std::string& FPath) {
  const QImage picture = ReadPictureCorner(FPath, HeightsSize, HeightsSize);
  const int width = std::min(picture.width(), HeightsSize), height = std::min(picture.height(), HeightsSize);
  // Straight (not premultiplied) colour: the level is the red channel whatever the alpha.
  const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < HeightsSize; ++y) {
    const auto* line = y < height ? reinterpret_cast<const QRgb*>(pixels.constScanLine(y)) : nullptr;
    for (int x = 0; x < HeightsSize; ++x) {
      const int red = (line && x < width) ? qRed(line[x]) : CanvasBackgroundRed;
      Arr[y][x] = red * HeightPerLevel;
    }
  }
  return picture;
}
