// The weight map reader on any picture bytes: a weight map always comes out with one weight per
// heightmap sample, and a picture of the heightmap's size in grey reads back exactly.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/FileError.h"
#include "platform/TextureImage.h"
#include "terrain/WeightMapFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = ScratchFolder().File("input.png");
  WriteBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
  WeightMap weights;
  try {
    weights = ReadWeightMap(path);
  } catch (const FileError& e) {
    FUZZ_REQUIRE(e.File() == path, e.what());
    return 0;
  }
  FUZZ_REQUIRE(weights.size() == static_cast<std::size_t>(WeightMapSize) * WeightMapSize,
               "a weight map of " + std::to_string(weights.size()) + " samples");
  const QImage picture = ReadTextureImage(path);
  if (picture.size() == QSize(WeightMapSize, WeightMapSize) &&
      picture.format() == QImage::Format_Grayscale8) {
    for (int y = 0; y < WeightMapSize; ++y) {
      for (int x = 0; x < WeightMapSize; ++x) {
        FUZZ_REQUIRE(weights[WeightIndex(y, x)] == picture.pixelColor(x, y).red(),
                     "a grey picture of the heightmap's size does not read back at " + std::to_string(x) +
                         ", " + std::to_string(y));
      }
    }
  }
  // What Save writes reads back as it was.
  WriteBytes(path, WeightMapPng(weights));
  FUZZ_REQUIRE(ReadWeightMap(path) == weights, "a saved weight map reads back differently");
  return 0;
}
