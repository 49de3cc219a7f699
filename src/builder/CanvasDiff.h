// What one change did to a picture, kept small enough for a long undo history: the rectangle
// holding every pixel that differs between the picture before and after, and the XOR of the two
// there, compressed. XOR makes the diff its own inverse: applied to the picture before it gives
// the picture after, and applied to the picture after it gives the one before.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <cstddef>

class CanvasDiff {
 public:
  // `before` and `after` must be of one size and one depth, 32 or 16 bits a pixel.
  static CanvasDiff Between(const QImage& before, const QImage& after);

  bool Empty() const { return rect_.isEmpty(); }
  // Turns the picture on one side of the change into the picture on the other.
  void ApplyTo(QImage& picture) const;
  // Bytes the diff holds.
  std::size_t Bytes() const { return sizeof(*this) + static_cast<std::size_t>(packed_.capacity()); }

 private:
  QRect rect_;
  int depth_ = 32;  // bits a pixel of the pictures it fits
  QByteArray packed_;
};
