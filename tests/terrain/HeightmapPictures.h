// Heightmap pictures made in the tests: 16-bit grey PNGs, RAW files and minimal TIFFs of
// 32-bit floats, from a function of the pixel.
#pragma once

#include <QBuffer>
#include <QImage>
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
