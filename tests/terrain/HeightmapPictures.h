// Heightmap pictures made in the tests: 16-bit grey PNGs, RAW files and minimal TIFFs of
// 32-bit floats, from a function of the pixel.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

inline QImage Grey16(int width, int height, const std::function<int(int x, int y)>& level) {
  QImage image(width, height, QImage::Format_Grayscale16);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint16_t*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) row[x] = static_cast<std::uint16_t>(level(x, y));
  }
  return image;
}

inline std::string EncodedAs(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes.toStdString();
}

// The PNG check of `bytes`.
inline std::uint32_t Crc32(const char* bytes, std::size_t size) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i)
    crc = table[(crc ^ static_cast<unsigned char>(bytes[i])) & 0xFF] ^ (crc >> 8);
  return ~crc;
}
inline std::uint32_t Crc32(const std::string& bytes) { return Crc32(bytes.data(), bytes.size()); }

// A 16-bit grey PNG of `grey16` made the quick way: rows unfiltered and stored uncompressed, where
// the picture writer's filtering and compression take many seconds for thousands of pixels a side.
inline std::string QuickGrey16Png(const QImage& grey16) {
  const auto bigEndian = [](std::string& to, std::uint32_t v) {
    for (int k = 3; k >= 0; --k) to.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
  };
  const auto chunk = [&](std::string& png, const char* type, const QByteArray& data) {
    bigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t from = png.size();
    png.append(type, 4);
    png.append(data.constData(), static_cast<std::size_t>(data.size()));
    bigEndian(png, Crc32(png.data() + from, png.size() - from));
  };
  const int width = grey16.width(), height = grey16.height();
  QByteArray rows(static_cast<qsizetype>(height) * (1 + 2 * width), '\0');  // each row: no filter, samples
  for (int y = 0; y < height; ++y) {
    char* to = rows.data() + static_cast<qsizetype>(y) * (1 + 2 * width) + 1;
    const auto* row = reinterpret_cast<const std::uint16_t*>(grey16.constScanLine(y));
    for (int x = 0; x < width; ++x) *to++ = static_cast<char>(row[x] >> 8), *to++ = static_cast<char>(row[x]);
  }
  std::string header;
  bigEndian(header, width), bigEndian(header, height);
  header += std::string{16, 0, 0, 0, 0};  // 16 bits, grey, deflate, no filter, no interlace
  std::string png("\x89PNG\r\n\x1a\n", 8);
  chunk(png, "IHDR", QByteArray::fromStdString(header));
  chunk(png, "IDAT", qCompress(rows, 0).mid(4));  // a zlib stream after Qt's length prefix
  chunk(png, "IEND", {});
  return png;
}

inline std::string RawBytes(const QImage& grey16, bool bigEndian) {
  std::string bytes;
  for (int y = 0; y < grey16.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint16_t*>(grey16.constScanLine(y));
    for (int x = 0; x < grey16.width(); ++x) {
      const char low = static_cast<char>(row[x] & 0xFF), high = static_cast<char>(row[x] >> 8);
      bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
  }
  return bytes;
}

// A little-endian, uncompressed, single-strip TIFF of 32-bit float samples.
inline std::string FloatTiffBytes(int width, int height, const std::function<float(int x, int y)>& value) {
  std::string s = std::string("II*\0", 4);
  auto put = [&s](std::uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) s.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
  };
  put(8, 4);
  const std::uint32_t entries = 9, dataAt = 8 + 2 + entries * 12 + 4;
  put(entries, 2);
  auto tag = [&](std::uint32_t id, std::uint32_t type, std::uint32_t v) {
    put(id, 2), put(type, 2), put(1, 4), put(v, 4);
  };
  tag(256, 4, width), tag(257, 4, height), tag(258, 3, 32), tag(259, 3, 1), tag(262, 3, 1),
      tag(273, 4, dataAt);
  tag(277, 3, 1), tag(279, 4, 4u * width * height), tag(339, 3, 3);
  put(0, 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t bits;
      const float v = value(x, y);
      std::memcpy(&bits, &v, 4);
      put(bits, 4);
    }
  }
  return s;
}
