// Reduces a picture to an indexed one of at most `maxColours` colours (median cut), for the
// GIF writer. Pixels with alpha below one half become the transparent index.
#pragma once

#include <QImage>
#include <QRgb>
#include <vector>

struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<QRgb> palette;
  std::vector<unsigned char> pixels;  // row by row
  int transparentIndex = -1;          // -1: every pixel is opaque
};

IndexedPicture Quantize(const QImage& image, int maxColours = 256);
