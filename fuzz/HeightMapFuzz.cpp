// Heightmap sampling on any picture bytes: heights are red levels times 12 (16-bit grey levels
// times 12 / 257), and the canvas the
// sampler reads (the picture's corner alone) holds the levels of the whole picture's corner, the
// background level where the picture does not reach.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/FileError.h"
#include "platform/TextureImage.h"
#include "terrain/HeightLevels.h"
#include "terrain/HeightMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = ScratchFolder().File("input.hmp");
  WriteBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
  HeightArray heights{};
  QImage canvas;
  try {
    canvas = LoadHMap(heights, path);
  } catch (const FileError& e) {
    FUZZ_REQUIRE(e.File() == path, e.what());
    return 0;
  }
  const bool fine = HasFineLevels(canvas);
  for (const auto& row : heights) {
    for (float h : row) {
      FUZZ_REQUIRE(h >= 0 && h <= 3060 && (fine || static_cast<int>(h) % 12 == 0), std::to_string(h));
    }
  }
  QImage whole;
  try {
    whole = ReadTextureImage(path);
  } catch (const FileError&) {
    return 0;  // a picture too large to decode whole
  }
  FUZZ_REQUIRE(canvas.size() == QSize(HeightsSize, HeightsSize), "the canvas is not 81 x 81");
  FUZZ_REQUIRE(fine == (whole.format() == QImage::Format_Grayscale16),
               "16-bit grey and only it reads at 16 bits");
  const QImage pixels = fine ? whole : whole.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < HeightsSize; ++y) {
    for (int x = 0; x < HeightsSize; ++x) {
      const int background = fine ? CanvasBackgroundRed * FineStepsPerLevel : CanvasBackgroundRed;
      const int level = !pixels.valid(x, y) ? background
                        : fine ? reinterpret_cast<const std::uint16_t*>(pixels.constScanLine(y))[x]
                               : qRed(pixels.pixel(x, y));
      FUZZ_REQUIRE((fine ? FineLevelAt(canvas, x, y) : qRed(canvas.pixel(x, y))) == level,
                   "the corner read alone differs from the corner of the whole picture at " +
                       std::to_string(x) + ", " + std::to_string(y));
      FUZZ_REQUIRE(heights[y][x] == (fine ? HeightOfFineLevel(level) : level * HeightPerLevel),
                   "a height is not its pixel's level");
    }
  }
  return 0;
}
