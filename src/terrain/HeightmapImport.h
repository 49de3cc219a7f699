// Bringing a heightmap made elsewhere into the terrain: a grey picture (PNG, BMP, TIFF of 8 or 16
// bits, TIFF of 32-bit floats) or a headerless RAW file of 16-bit samples, of any size and
// aspect, resampled to the terrain's 81 × 81 corners at 16 bits. Pure functions: nothing is
// changed but what they return; every refusal is a FileError naming the file and the reason.
#pragma once

#include <QImage>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Progress;

// Pictures larger than this are refused before they are decoded.
inline constexpr int MaxImportSide = 16385;
inline constexpr std::int64_t MaxImportSamples = std::int64_t{8193} * 8193;

// A picture's samples, one value a pixel: the grey level (the red channel of a colour picture),
// 0-255 for 8 bits, 0-65535 for 16, any finite value for floats.
class HeightSamples {
 public:
  static HeightSamples OfImage(QImage image);  // Grayscale8 or Grayscale16
  static HeightSamples OfFloats(int width, int height, std::vector<float> samples);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Row `y` as numbers, `Width()` of them.
  void Row(int y, double* out) const;

 private:
  int width_ = 0, height_ = 0;
  QImage image_;
  std::vector<float> floats_;
};

// Reads a picture file (format from its content). Refuses, before decoding, a picture over the
// import limits, one smaller than 2 × 2 samples, and a float picture holding NaN or infinity.
HeightSamples ReadHeightmapPicture(const std::string& path);

struct RawLayout {
  int width = 0, height = 0;
  bool bigEndian = false;
};
// The side of the square a RAW file of `bytes` bytes of 16-bit samples holds; none when the
// length is not 2 × a square.
std::optional<int> SquareRawSide(std::int64_t bytes);
// A RAW file name (".raw", ".r16"): the file has no header to tell what it is.
bool IsRawHeightmapName(const std::string& path);
// Reads a RAW file of 16-bit samples laid out as `layout`; its length must be 2 × width × height.
HeightSamples ReadRawHeightmap(const std::string& path, const RawLayout& layout);

// The samples averaged onto the 81 × 81 corners, the picture's first and last rows and columns
// on the terrain's edges; with the lowest and highest sample of the whole picture.
struct ResampledHeights {
  std::vector<double> values;  // 81 × 81, row after row
  double low = 0, high = 0;
};
// `progress`, when given, hears the share of rows done and may cancel (WorkCancelled).
ResampledHeights ResampleToTerrain(const HeightSamples& samples, Progress* progress = nullptr);

// Picture or RAW read and resampled: a RAW by `raw`, or, without it, by its name with its size
// guessed as a square; anything else as a picture. `progress` hears the read, then the resampling.
ResampledHeights ReadResampledHeights(const std::string& path, std::optional<RawLayout> raw,
                                      Progress* progress = nullptr);

struct HeightmapImportOptions {
  bool flipHorizontal = false, flipVertical = false;
  int lowLevel = 0, highLevel = 65535;  // 16-bit levels the picture's lowest and highest go to
};
// A 16-bit heightmap canvas of the resampled heights, mapped and flipped as `options` say. A
// picture of one value everywhere gives the low level.
QImage ImportedHeightmap(const ResampledHeights& heights, const HeightmapImportOptions& options);

// ReadResampledHeights mapped by `options`.
QImage ImportHeightmapFile(const std::string& path, const HeightmapImportOptions& options,
                           std::optional<RawLayout> raw = std::nullopt);
