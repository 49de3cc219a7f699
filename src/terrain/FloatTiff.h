// Reading a TIFF of 32-bit floating-point samples (the kind terrain tools write heights to), which
// the picture readers do not decode: one sample a pixel, uncompressed strips, either byte order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct FloatPicture {
  int width = 0, height = 0;
  std::vector<float> samples;  // row after row
};

// The bytes start a TIFF whose first picture holds 32-bit floating-point samples.
bool IsFloatTiff(const std::string& bytes);

// The samples of that picture. Raises a FileError naming `path` when the TIFF is compressed,
// tiled, has more than one sample a pixel, is larger than `maxSamples`, or ends early.
FloatPicture ReadFloatTiff(const std::string& bytes, const std::string& path, std::int64_t maxSamples);
