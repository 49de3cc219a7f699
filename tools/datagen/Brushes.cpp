/*
 * Paints the heightmap painter's brush images and their button thumbnails. Brush lays a round
 * raised-cosine bump into the red channel around the level 127. BrushThumbnail draws a cut through
 * the ground in which the same profile forms a hill or a pit under a sky gradient.
 */
#include "datagen/Brushes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace {

constexpr int kSize = 32;
constexpr int kCentre = 16;
// The painter reads brush pixels 1..32; radius 15 keeps the bump inside them with a 127 rim.
constexpr double kRadius = 15.0;

// Raised-cosine profile: 1 at the centre, 0 with a flat tangent at the rim.
double Profile(double r) {
  // Beyond the rim the profile is 0, so the corner pixels stay at 127.
  if (r >= 1.0) return 0.0;
  const double c = std::cos(r * std::numbers::pi / 2);
  return c * c;
}

}  // namespace

QImage Brush(int peak) {
  QImage image(kSize, kSize, QImage::Format_RGB32);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // r is the distance from (16, 16) in units of the radius. For peak 100 at r = 0.5, cos(π/4)²
      // = 0.5 gives 127 + 50 = 177; at r = 1, for example pixel (31, 16), the value stays 127.
      const double r = std::hypot(x - kCentre, y - kCentre) / kRadius;
      image.setPixel(x, y, qRgb(127 + int(std::lround(peak * Profile(r))), 0, 0));
    }
  return image;
}

QImage BrushThumbnail(bool raise) {
  QImage image(kSize, kSize, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, kSize);
  sky.setColorAt(0, QColor(120, 170, 225));
  sky.setColorAt(1, QColor(205, 228, 245));
  p.fillRect(image.rect(), sky);

  // A hill starts at y 24 and rises by 16 to 8; a pit starts at 13 and sinks by 14 to 27.
  const double ground = raise ? 24.0 : 13.0;
  const double depth = raise ? -16.0 : 14.0;  // screen y grows downwards
  QPainterPath surface;
  surface.moveTo(-1, ground);
  // 65 points at half-pixel steps over x 0..32, with the bump's rim 13 pixels from the centre. The
  // path begins at x −1 so the line enters from outside the image.
  for (int i = 0; i <= 2 * kSize; ++i) {
    const double x = i / 2.0;
    surface.lineTo(x, ground + depth * Profile(std::abs(x - kCentre) / 13.0));
  }
  QPainterPath solid = surface;
  // The filled copy closes below the bottom edge so the earth covers everything under the surface,
  // while only the surface line gets the green stroke.
  solid.lineTo(kSize + 1, kSize + 1);
  solid.lineTo(-1, kSize + 1);
  solid.closeSubpath();

  QLinearGradient earth(0, 0, 0, kSize);
  earth.setColorAt(0, QColor(150, 112, 70));
  earth.setColorAt(1, QColor(92, 64, 38));
  p.fillPath(solid, earth);
  p.strokePath(surface, QPen(QColor(70, 135, 45), 2.5));
  return image;
}
