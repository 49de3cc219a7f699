// Pictures for the sample models.
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "datagen/Models.h"
#include "datagen/Noise.h"

namespace {

// Rounds to the nearest integer and clamps to 0..255, so shade factors above 1 saturate at white
// instead of wrapping.
int Clamp255(double v) { return std::clamp(int(std::lround(v)), 0, 255); }

QRgb Shade(QColor base, double f) {
  return qRgb(Clamp255(base.red() * f), Clamp255(base.green() * f), Clamp255(base.blue() * f));
}

// Wood grain: streaks along x, varied per plank by `plank`.
double Grain(const Noise& noise, double x, double y, int plank) {
  // Dividing x by 40 and y by 3 stretches the noise cells to 40 pixels along x and 3 across, which
  // gives long streaks. The offset plank * 13 moves each plank to a different band of the noise
  // field.
  const double streak = noise.Fractal(x / 40.0, y / 3.0 + plank * 13, 1024, 3);
  // The streak term spans 0.8..1.15. The sine ripple, bent by the streak, adds ±0.06, so the
  // factor stays within about 0.74..1.21.
  return 0.8 + 0.35 * streak + 0.06 * std::sin((y + 8 * streak) * 1.3);
}

}  // namespace

QImage CrateTexture() {
  constexpr int kSize = 256, kFrame = 26;
  const Noise noise(31u);
  const QColor wood(176, 128, 74), frame(140, 96, 52);
  QImage image(kSize, kSize, QImage::Format_RGB32);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // The frame is a 26-pixel band along each edge of the 256-pixel square.
      const bool border = x < kFrame || y < kFrame || x >= kSize - kFrame || y >= kSize - kFrame;
      const int plank = y / 51;
      // The interior and the top and bottom bars grain along x. The left and right bars swap the
      // coordinates passed to Grain, so their streaks run along y.
      const bool horizontal = !border || y < kFrame || y >= kSize - kFrame;
      const double g = horizontal ? Grain(noise, x, y, plank) : Grain(noise, y, x, 7);
      double f = g;
      // Inside the frame (y 26..229), this darkens rows 51, 102, 153 and 204.
      if (!border && y % 51 == 0) f *= 0.55;  // gaps between planks
      image.setPixel(x, y, Shade(border ? frame : wood, f));
    }
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The diagonal brace, then the frame edges and nails.
  QPen brace(QColor(132, 90, 48), 30, Qt::SolidLine, Qt::FlatCap);
  p.setPen(brace);
  // Runs from lower left to upper right, 6 pixels inside the frame. The flat cap keeps the
  // 30-pixel stroke from reaching past those ends.
  p.drawLine(QPointF(kFrame + 6, kSize - kFrame - 6), QPointF(kSize - kFrame - 6, kFrame + 6));
  p.setPen(QPen(QColor(70, 45, 22), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1, 1, kSize - 2, kSize - 2));
  p.drawRect(QRectF(kFrame, kFrame, kSize - 2 * kFrame, kSize - 2 * kFrame));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 60, 64));
  // Puts four nails at the frame's corners, each centred 13 pixels (half the frame width) from
  // both edges.
  for (int cx : {13, kSize - 13})
    for (int cy : {13, kSize - 13}) p.drawEllipse(QPointF(cx, cy), 3, 3);
  return image;
}

QImage StoneTexture() {
  constexpr int kW = 128, kH = 512, kRow = 32, kBlock = 64;
  const Noise noise(57u);
  QImage image(kW, kH, QImage::Format_RGB32);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int row = y / kRow;
      // Odd rows shift by half a block (32 pixels) for a running bond, so x up to 127 gives
      // shifted values up to 159, and block indices 0..2.
      const int shifted = x + (row % 2) * (kBlock / 2);
      const int block = shifted / kBlock;
      // Mortar is a 3-pixel line at the top of each row and at the left of each block.
      const bool mortar = y % kRow < 3 || shifted % kBlock < 3;
      // Keyed by (block, row), so each whole block gets one tone in 0.85..1.10.
      const double tone = 0.85 + 0.25 * noise.Hash(block, row);
      const double rough = 0.8 + 0.4 * noise.Fractal(x / 6.0, y / 6.0, 1024, 3);
      const QColor base = mortar ? QColor(120, 116, 108) : QColor(168, 160, 146);
      // Mortar keeps a flat tone but still takes the roughness.
      image.setPixel(x, y, Shade(base, (mortar ? 1.0 : tone) * rough));
    }
  return image;
}

QImage RoofTexture() {
  constexpr int kSize = 256, kRow = 24, kTile = 32;
  const Noise noise(71u);
  QImage image(kSize, kSize, QImage::Format_RGB32);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int row = y / kRow;
      const int shifted = x + (row % 2) * (kTile / 2);
      // Each tile darkens towards its lower edge, where the next row overlaps it.
      const double along = double(y % kRow) / kRow;
      // A 2-pixel gap between neighbouring tiles is darkened to 0.55.
      const bool gap = shifted % kTile < 2;
      const double tone = 0.85 + 0.25 * noise.Hash(shifted / kTile, row);
      // The lengthwise factor falls from 1.05 at a tile's top row to 1.05 − 0.35·(23/24)² ≈ 0.73
      // at its last row.
      const double f = tone * (1.05 - 0.35 * along * along) * (gap ? 0.55 : 1.0) *
                       (0.9 + 0.2 * noise.Fractal(x / 5.0, y / 5.0, 1024, 2));
      image.setPixel(x, y, Shade(QColor(150, 62, 42), f));
    }
  return image;
}
