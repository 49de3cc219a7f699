/*
 * Builds an icon file from a list of images, one per size. The output is a 6-byte header, a
 * 16-byte directory entry per image, then each image's bitmap: a 40-byte info header, 32-bit BGRA
 * rows from bottom to top, and a 1-bit mask. All numbers are little-endian.
 */
#include "datagen/IcoWriter.h"

#include <cstdint>

namespace {

void Put16(QByteArray& out, int v) {
  out.append(char(v & 0xff));
  out.append(char((v >> 8) & 0xff));
}

void Put32(QByteArray& out, std::uint32_t v) {
  Put16(out, int(v & 0xffff));
  Put16(out, int(v >> 16));
}

QByteArray Dib(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  const int w = image.width(), h = image.height();
  // Mask rows are padded to whole 4-byte words. For example, width 48 gives (48 + 31) / 32 × 4 = 8
  // bytes.
  const int maskStride = ((w + 31) / 32) * 4;
  QByteArray out;
  Put32(out, 40);
  Put32(out, w);
  // The height counts the colour rows and the mask rows together.
  Put32(out, h * 2);  // colour rows and mask rows together
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, 0);
  // For 32 × 32 this is 4096 colour bytes plus 4 × 32 = 128 mask bytes, 4224 in all.
  Put32(out, std::uint32_t(w * h * 4 + maskStride * h));
  for (int i = 0; i < 4; ++i) Put32(out, 0);
  // Rows go bottom to top, as the bitmap format stores them.
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x) {
      const QRgb c = image.pixel(x, y);
      out.append(char(qBlue(c)));
      out.append(char(qGreen(c)));
      out.append(char(qRed(c)));
      out.append(char(qAlpha(c)));
    }
  for (int y = h - 1; y >= 0; --y) {
    QByteArray row(maskStride, '\0');
    for (int x = 0; x < w; ++x)
      if (qAlpha(image.pixel(x, y)) < 128) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
    out.append(row);
  }
  return out;
}

}  // namespace

QByteArray EncodeIco(const std::vector<QImage>& sizes) {
  QByteArray head, body;
  Put16(head, 0);
  Put16(head, 1);  // icon
  Put16(head, int(sizes.size()));
  // The first bitmap follows the header and every directory entry. For example, two sizes give 6 +
  // 32 = 38.
  std::uint32_t offset = 6 + 16 * std::uint32_t(sizes.size());
  for (const QImage& image : sizes) {
    const QByteArray dib = Dib(image);
    // A width or height of 256 is written as 0, which the icon format reads as 256.
    head.append(char(image.width() & 0xff));
    head.append(char(image.height() & 0xff));
    head.append('\0');  // no palette
    head.append('\0');
    Put16(head, 1);
    Put16(head, 32);
    Put32(head, std::uint32_t(dib.size()));
    Put32(head, offset);
    offset += std::uint32_t(dib.size());
    body.append(dib);
  }
  return head + body;
}
