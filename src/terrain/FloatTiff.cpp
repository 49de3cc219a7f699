/*
 * Decodes the first picture of a TIFF held in memory as 32-bit floats. TiffBytes wraps the byte
 * string: it reads unsigned values in the file's byte order, returns zero for any read past the
 * end, and gathers the SHORT and LONG values of the first directory into a map keyed by tag.
 * IsFloatTiff checks the header, sample format and sample width from that map. ReadFloatTiff then
 * rejects compressed, tiled and multi-sample pictures and checks the size against a limit. It
 * copies each strip's rows, in order, into one row-major sample array.
 */
#include "terrain/FloatTiff.h"

#include <bit>
#include <cstring>
#include <map>

#include "platform/FileError.h"

namespace {
enum Tag : std::uint16_t {
  ImageWidth = 256,
  ImageLength = 257,
  BitsPerSample = 258,
  Compression = 259,
  StripOffsets = 273,
  SamplesPerPixel = 277,
  RowsPerStrip = 278,
  StripByteCounts = 279,
  TileWidth = 322,
  SampleFormat = 339,
};
constexpr std::uint32_t IeeeFloat = 3;

// Keeps only a reference to the byte string, so the string must outlive the object.
class TiffBytes {
 public:
  explicit TiffBytes(const std::string& bytes)
      : bytes_(bytes), bigEndian_(bytes.size() >= 4 && bytes.compare(0, 4, "MM\0*", 4) == 0) {}

  bool Valid() const {
    return bytes_.size() >= 8 &&
           (bytes_.compare(0, 4, "II*\0", 4) == 0 || bytes_.compare(0, 4, "MM\0*", 4) == 0);
  }
  // Compares count with the bytes left after `at` instead of adding the two, so huge offsets
  // cannot wrap. Example: size 10, at 8, count 4 gives 4 <= 2, which is false.
  bool Has(std::uint64_t at, std::uint64_t count) const {
    return at <= bytes_.size() && count <= bytes_.size() - at;
  }
  std::uint32_t U16(std::uint64_t at) const { return static_cast<std::uint32_t>(Read(at, 2)); }
  std::uint32_t U32(std::uint64_t at) const { return static_cast<std::uint32_t>(Read(at, 4)); }
  float F32(std::uint64_t at) const { return std::bit_cast<float>(U32(at)); }

  // Values of each tag of the first directory (only the first value of each, or all for the
  // strip tables); empty when the directory lies outside the file.
  std::map<std::uint16_t, std::vector<std::uint32_t>> FirstDirectory() const {
    std::map<std::uint16_t, std::vector<std::uint32_t>> tags;
    // The header stores the first directory's offset at byte 4.
    const std::uint64_t at = U32(4);
    if (!Has(at, 2)) return tags;
    const std::uint32_t entries = U16(at);
    // Entries are 12 bytes each and follow the 2-byte entry count. The loop stops at the first
    // entry that does not fit in the file.
    for (std::uint32_t k = 0; k < entries && Has(at + 2 + 12 * k, 12); ++k) {
      const std::uint64_t entry = at + 2 + 12 * k;
      const std::uint32_t type = U16(entry + 2), count = U32(entry + 4);
      const int size = type == 3 ? 2 : type == 4 ? 4 : 0;  // SHORT or LONG; other types are not needed
      if (size == 0 || count == 0) continue;
      // Values of four bytes or fewer sit in the entry itself at entry + 8, while larger ones sit
      // at the offset stored there. Example: one LONG is inline, but three SHORTs (6 bytes) are
      // read from the offset.
      const std::uint64_t values = size * std::uint64_t{count} <= 4 ? entry + 8 : U32(entry + 8);
      if (!Has(values, size * std::uint64_t{count})) continue;
      // A tag repeated in the directory appends to the same list.
      auto& list = tags[static_cast<std::uint16_t>(U16(entry))];
      for (std::uint32_t v = 0; v < count; ++v)
        list.push_back(size == 2 ? U16(values + 2 * v) : U32(values + 4 * v));
    }
    return tags;
  }

 private:
  std::uint64_t Read(std::uint64_t at, int count) const {
    if (!Has(at, count)) return 0;
    std::uint64_t value = 0;
    for (int k = 0; k < count; ++k) {
      // Big-endian takes the bytes first to last, little-endian last to first. Example: bytes 01
      // 02 read as 0x0102 or 0x0201.
      const auto byte = static_cast<unsigned char>(bytes_[at + (bigEndian_ ? k : count - 1 - k)]);
      value = (value << 8) | byte;
    }
    return value;
  }

  const std::string& bytes_;
  bool bigEndian_;
};

// front() is safe on any stored list: a list is created only for entries with a nonzero count of
// readable values.
std::uint32_t First(const std::map<std::uint16_t, std::vector<std::uint32_t>>& tags, Tag tag,
                    std::uint32_t missing) {
  const auto found = tags.find(tag);
  return found == tags.end() ? missing : found->second.front();
}
}  // namespace

bool IsFloatTiff(const std::string& bytes) {
  const TiffBytes tiff(bytes);
  if (!tiff.Valid()) return false;
  const auto tags = tiff.FirstDirectory();
  // A missing SampleFormat counts as 1 (unsigned integer, the TIFF default), so such a file is not
  // taken as float.
  return First(tags, SampleFormat, 1) == IeeeFloat && First(tags, BitsPerSample, 0) == 32;
}

FloatPicture ReadFloatTiff(const std::string& bytes, const std::string& path, std::int64_t maxSamples) {
  const TiffBytes tiff(bytes);
  const auto tags = tiff.FirstDirectory();
  // A missing Compression tag counts as 1, which means uncompressed.
  if (First(tags, Compression, 1) != 1) {
    throw FileError(path, "is a compressed 32-bit float TIFF; only uncompressed ones can be imported");
  }
  if (tags.contains(TileWidth))
    throw FileError(path, "is a tiled 32-bit float TIFF; only striped ones can be imported");
  if (First(tags, SamplesPerPixel, 1) != 1) {
    throw FileError(path,
                    "is a 32-bit float TIFF with several samples a pixel; only grey ones can be imported");
  }
  FloatPicture picture;
  const std::uint32_t width = First(tags, ImageWidth, 0), height = First(tags, ImageLength, 0);
  if (width == 0 || height == 0) throw FileError(path, "is a TIFF without a picture size");
  // The product is taken in 64 bits so it cannot overflow. The 2^30 caps keep each side within int
  // for the casts below.
  if (std::int64_t{width} * height > maxSamples || width > (1u << 30) || height > (1u << 30)) {
    throw FileError(path, "is " + std::to_string(width) + " x " + std::to_string(height) +
                              " samples, more than the " + std::to_string(maxSamples) +
                              " a heightmap may have");
  }
  picture.width = static_cast<int>(width), picture.height = static_cast<int>(height);
  const auto offsets = tags.find(StripOffsets), counts = tags.find(StripByteCounts);
  if (offsets == tags.end()) throw FileError(path, "is a TIFF without picture data");
  // Without RowsPerStrip the whole picture is one strip. Values above the height are clamped to
  // it.
  const std::uint64_t rowsPerStrip = std::min<std::uint64_t>(First(tags, RowsPerStrip, height), height);
  const std::uint64_t rowBytes = std::uint64_t{width} * 4;
  picture.samples.resize(std::size_t{width} * height);
  std::uint64_t row = 0;
  for (std::size_t strip = 0; strip < offsets->second.size() && row < height; ++strip) {
    // A stored 0 is treated as the whole height, and the last strip takes only the rows left.
    // Example: height 100 with 32 rows a strip gives 32, 32, 32, 4.
    const std::uint64_t rows =
        std::min<std::uint64_t>(rowsPerStrip == 0 ? height : rowsPerStrip, height - row);
    const std::uint64_t at = offsets->second[strip];
    // Byte counts are checked only where present, and a longer strip is accepted.
    if (counts != tags.end() && strip < counts->second.size() && counts->second[strip] < rows * rowBytes) {
      throw FileError(path,
                      "is a TIFF whose strip " + std::to_string(strip + 1) + " is shorter than its rows");
    }
    if (!tiff.Has(at, rows * rowBytes))
      throw FileError(path, "ends before its picture data does (truncated)");
    // Extra strips beyond the height are never read, because the loop stops once `row` reaches it.
    for (std::uint64_t k = 0; k < rows * width; ++k) picture.samples[row * width + k] = tiff.F32(at + 4 * k);
    row += rows;
  }
  // Reached when there are too few strip offsets to cover the height.
  if (row < height) throw FileError(path, "is a TIFF with fewer rows of data than its height");
  return picture;
}
