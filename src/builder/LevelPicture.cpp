/*
 * Keeps the levels in a 32-bit RGB image whose red channel is the level. Reads outside the image
 * give -1, and writes there are ignored.
 */
#include "builder/LevelPicture.h"

#include <QPainter>

LevelPicture::LevelPicture(int width, int height) : image_(width, height, QImage::Format_RGB32) { Clear(); }

void LevelPicture::Clear() { image_.fill(qRgb(Neutral, 0, 0)); }

void LevelPicture::SetPicture(const QImage& picture) {
  Clear();
  QPainter painter(&image_);
  painter.drawImage(0, 0, picture);
}

int LevelPicture::Level(int x, int y) const { return Contains(x, y) ? qRed(image_.pixel(x, y)) : -1; }

int LevelPicture::ColourValue(int x, int y) const {
  if (!Contains(x, y)) return -1;
  const QRgb c = image_.pixel(x, y);
  // For example, red 10, green 2 and blue 1 give 10 + 512 + 65536 = 66058.
  return qRed(c) + 256 * qGreen(c) + 65536 * qBlue(c);
}

void LevelPicture::SetLevel(int x, int y, int level) {
  if (Contains(x, y)) image_.setPixel(x, y, qRgb(level, 0, 0));
}
