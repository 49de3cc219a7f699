// Heightmap sampling on any picture bytes: heights are red levels times 12, and the corner the
// sampler reads alone is the corner of the whole picture.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/FileError.h"
#include "platform/TextureImage.h"
#include "terrain/HeightMap.h"

namespace {
const FuzzProgramFolder& Folder() {
  static const FuzzProgramFolder folder;
  return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = Folder().File("input.hmp");
  WriteBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
  HeightArray heights{};
  QImage corner;
  try {
    corner = LoadHMap(heights, path);
  } catch (const FileError& e) {
    FUZZ_REQUIRE(e.File() == path, e.what());
    return 0;
  }
  for (const auto& row : heights) {
    for (float h : row) {
      FUZZ_REQUIRE(h >= 0 && h <= 3060 && static_cast<int>(h) % 12 == 0, std::to_string(h));
    }
  }
  QImage whole;
  try {
    whole = ReadTextureImage(path);
  } catch (const FileError&) {
    return 0;  // a picture too large to decode whole
  }
  const QImage expected = whole.copy(0, 0, std::min(81, whole.width()), std::min(81, whole.height()));
  FUZZ_REQUIRE(
      corner.convertToFormat(QImage::Format_ARGB32) == expected.convertToFormat(QImage::Format_ARGB32),
      "the corner read alone differs from the corner of the whole picture");
  return 0;
}
