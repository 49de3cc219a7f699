#include "builder/CanvasDiff.h"

#include <algorithm>
#include <stdexcept>

namespace {
const QRgb* Row(const QImage& picture, int y) {
  return reinterpret_cast<const QRgb*>(picture.constScanLine(y));
}

void CheckComparable(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.depth() != 32 || b.depth() != 32) {
    throw std::invalid_argument("a picture diff needs two 32-bit pictures of one size");
  }
}
}  // namespace

CanvasDiff CanvasDiff::Between(const QImage& before, const QImage& after) {
  CheckComparable(before, after);
  int left = before.width(), right = -1, top = before.height(), bottom = -1;
  for (int y = 0; y < before.height(); ++y) {
    const QRgb* a = Row(before, y);
    const QRgb* b = Row(after, y);
    for (int x = 0; x < before.width(); ++x) {
      if (a[x] == b[x]) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  CanvasDiff diff;
  if (right < 0) return diff;
  diff.rect_ = QRect(QPoint(left, top), QPoint(right, bottom));
  QByteArray xored(static_cast<qsizetype>(diff.rect_.width()) * diff.rect_.height() * 4, '\0');
  auto* out = reinterpret_cast<QRgb*>(xored.data());
  for (int y = top; y <= bottom; ++y) {
    const QRgb* a = Row(before, y);
    const QRgb* b = Row(after, y);
    for (int x = left; x <= right; ++x) *out++ = a[x] ^ b[x];
  }
  diff.packed_ = qCompress(xored);
  diff.packed_.squeeze();
  return diff;
}

void CanvasDiff::ApplyTo(QImage& picture) const {
  if (Empty()) return;
  if (picture.depth() != 32 || !picture.rect().contains(rect_)) {
    throw std::invalid_argument("the picture diff does not fit this picture");
  }
  const QByteArray xored = qUncompress(packed_);
  const auto* in = reinterpret_cast<const QRgb*>(xored.constData());
  for (int y = rect_.top(); y <= rect_.bottom(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = rect_.left(); x <= rect_.right(); ++x) row[x] ^= *in++;
  }
}
