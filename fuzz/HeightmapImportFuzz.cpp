// Heightmap import on any bytes, as a picture and as a RAW file of the size its length gives:
// either refused with a FileError naming the file, or an 81 x 81 16-bit canvas within the range
// asked for, flips reversing it exactly.
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/FileError.h"
#include "terrain/HeightLevels.h"
#include "terrain/HeightmapImport.h"

namespace {

void Check(const std::string& path, const std::optional<RawLayout>& raw) {
  HeightmapImportOptions options;
  options.lowLevel = 1000, options.highLevel = 50000;
  QImage canvas;
  try {
    canvas = ImportHeightmapFile(path, options, raw);
  } catch (const FileError& e) {
    FUZZ_REQUIRE(e.File() == path, e.what());
    return;
  }
  FUZZ_REQUIRE(HasFineLevels(canvas) && canvas.size() == QSize(HeightsSize, HeightsSize),
               "not an 81 x 81 canvas");
  options.flipHorizontal = options.flipVertical = true;
  const QImage flipped = ImportHeightmapFile(path, options, raw);
  for (int y = 0; y < HeightsSize; ++y) {
    for (int x = 0; x < HeightsSize; ++x) {
      const int level = FineLevelAt(canvas, x, y);
      FUZZ_REQUIRE(level >= 1000 && level <= 50000, std::to_string(level));
      FUZZ_REQUIRE(FineLevelAt(flipped, HeightsSize - 1 - x, HeightsSize - 1 - y) == level, "flip");
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = ScratchFolder().File("input.png");
  WriteBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
  Check(path, std::nullopt);
  // The same bytes as a RAW file: a square when the length allows, else 2 samples a row.
  const std::optional<int> side = SquareRawSide(static_cast<std::int64_t>(size));
  const int width = side ? *side : 2;
  Check(path, RawLayout{width, side ? *side : static_cast<int>(size / 4), size % 2 == 1});
  return 0;
}
