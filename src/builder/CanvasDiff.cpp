/*
 * Between scans two equal pictures for the bounding box of differing pixels, XORs that box row by
 * row and compresses the bytes. ApplyTo decompresses them and XORs them back over the same box of
 * a picture.
 */
#include "builder/CanvasDiff.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {
// Only 16 and 32 bits a pixel get past Comparable, so depth / 8 is a whole number of bytes.
int PixelBytes(const QImage& picture) { return picture.depth() / 8; }

bool Comparable(const QImage& a, const QImage& b) {
  return a.size() == b.size() && a.depth() == b.depth() && (a.depth() == 32 || a.depth() == 16);
}
}  // namespace

CanvasDiff CanvasDiff::Between(const QImage& before, const QImage& after) {
  if (!Comparable(before, after)) {
    throw std::invalid_argument("a picture diff needs two pictures of one size and one depth, 16 or 32 bits");
  }
  const int bytes = PixelBytes(before);
  // Left and top start past the far edges and right and bottom at -1, so any differing pixel moves
  // all four. Right still at -1 means no pixel differs.
  int left = before.width(), right = -1, top = before.height(), bottom = -1;
  for (int y = 0; y < before.height(); ++y) {
    const uchar* a = before.constScanLine(y);
    const uchar* b = after.constScanLine(y);
    for (int x = 0; x < before.width(); ++x) {
      if (std::memcmp(a + x * bytes, b + x * bytes, bytes) == 0) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  CanvasDiff diff;
  // With no difference the rectangle stays empty, which Empty and ApplyTo treat as nothing to do.
  if (right < 0) return diff;
  diff.rect_ = QRect(QPoint(left, top), QPoint(right, bottom));
  diff.depth_ = before.depth();
  // The box is packed row after row with no padding; for example, a 3 by 2 box at 32 bits holds 24
  // bytes. ApplyTo reads them back in the same order.
  QByteArray xored(static_cast<qsizetype>(diff.rect_.width()) * diff.rect_.height() * bytes, '\0');
  auto* out = reinterpret_cast<uchar*>(xored.data());
  for (int y = top; y <= bottom; ++y) {
    const uchar* a = before.constScanLine(y) + left * bytes;
    const uchar* b = after.constScanLine(y) + left * bytes;
    for (int k = 0; k < (right - left + 1) * bytes; ++k) *out++ = a[k] ^ b[k];
  }
  diff.packed_ = qCompress(xored);
  diff.packed_.squeeze();
  return diff;
}

void CanvasDiff::ApplyTo(QImage& picture) const {
  if (Empty()) return;
  if (picture.depth() != depth_ || !picture.rect().contains(rect_)) {
    throw std::invalid_argument("the picture diff does not fit this picture");
  }
  const int bytes = PixelBytes(picture);
  const QByteArray xored = qUncompress(packed_);
  const auto* in = reinterpret_cast<const uchar*>(xored.constData());
  for (int y = rect_.top(); y <= rect_.bottom(); ++y) {
    uchar* row = picture.scanLine(y) + rect_.left() * bytes;
    for (int k = 0; k < rect_.width() * bytes; ++k) row[k] ^= *in++;
  }
}
