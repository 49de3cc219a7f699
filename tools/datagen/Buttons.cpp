/*
 * Draws the pictures for the main window's Go and Stop button and the wizard's two buttons. The Go
 * and Stop signs are painted antialiased on transparent 48-pixel squares, then passed through
 * HardenEdges so every pixel is either fully opaque or fully transparent. The two wizard pictures
 * are opaque 64 × 56 images: a layered landscape and an open folder.
 */
#include "datagen/Buttons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace {

constexpr int kSignSize = 48;

// Filling with transparent leaves every pixel the painter does not touch see-through.
QImage Transparent(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

// GIF keeps no partial transparency: edge pixels are blended over a light button face and
// kept when mostly covered, so the outline stays smooth on the usual light grey buttons.
QImage HardenEdges(const QImage& soft) {
  QImage out = soft;
  const QColor face(224, 224, 224);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      const QColor c = soft.pixelColor(x, y);
      const double a = c.alphaF();
      // Pixels under 40% coverage are dropped. Above that, the colour is blended over the face and
      // made opaque: a red of 1 at a = 0.6 becomes 0.6 + 0.878 × 0.4 ≈ 0.951.
      if (a < 0.4) {
        out.setPixelColor(x, y, Qt::transparent);
        continue;
      }
      out.setPixelColor(
          x, y,
          QColor::fromRgbF(c.redF() * a + face.redF() * (1 - a), c.greenF() * a + face.greenF() * (1 - a),
                           c.blueF() * a + face.blueF() * (1 - a)));
    }
  return out;
}

QPainterPath Octagon(QPointF centre, double radius) {
  QPainterPath path;
  for (int i = 0; i < 8; ++i) {
    // Corners sit at 22.5°, 67.5°, and so on, so the flat sides face up, down, left and right.
    const double a = (i + 0.5) * std::numbers::pi / 4;
    const QPointF corner(centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a));
    i == 0 ? path.moveTo(corner) : path.lineTo(corner);
  }
  path.closeSubpath();
  return path;
}

}  // namespace

QImage GoPicture() {
  QImage image = Transparent(kSignSize);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath triangle;
  // A triangle pointing right, with its tip at (43, 24) on the middle row.
  triangle.moveTo(12, 5);
  triangle.lineTo(43, 24);
  triangle.lineTo(12, 43);
  triangle.closeSubpath();
  QLinearGradient fill(0, 5, 0, 43);
  fill.setColorAt(0, QColor(120, 215, 110));
  fill.setColorAt(1, QColor(30, 140, 45));
  p.setPen(QPen(QColor(20, 90, 30), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(fill);
  p.drawPath(triangle);
  // The painter is ended before HardenEdges reads the image, so all drawing is complete.
  p.end();
  return HardenEdges(image);
}

QImage StopPicture() {
  QImage image = Transparent(kSignSize);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(24, 24);
  // The gradient is centred up and left of the sign's centre, which lightens that side.
  QRadialGradient fill(QPointF(18, 16), 30);
  fill.setColorAt(0, QColor(240, 90, 80));
  fill.setColorAt(1, QColor(170, 20, 20));
  p.setPen(QPen(QColor(110, 10, 10), 2));
  p.setBrush(fill);
  p.drawPath(Octagon(centre, 22));
  p.setPen(QPen(Qt::white, 2));
  p.setBrush(Qt::NoBrush);
  // An unfilled octagon of radius 18 inside the filled one of radius 22 forms the white ring.
  p.drawPath(Octagon(centre, 18));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  // A bar 24 wide and 7 high, centred on (24, 24).
  p.drawRoundedRect(QRectF(12, 20.5, 24, 7), 2, 2);
  p.end();
  return HardenEdges(image);
}

QImage TerrainButtonPicture() {
  QImage image(64, 56, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 40);
  sky.setColorAt(0, QColor(90, 150, 220));
  sky.setColorAt(1, QColor(200, 225, 245));
  p.fillRect(image.rect(), sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 220, 90));
  p.drawEllipse(QPointF(48, 13), 6, 6);

  // Each ridge runs from x −1 to 65 and closes at y 57, below the 56-pixel image, so no edge gap
  // shows. The two sines weigh 0.6 and 0.4, which keeps the line within `amp` of `base`.
  auto ridge = [&](double base, double amp, double phase, QColor colour) {
    QPainterPath path;
    path.moveTo(-1, 57);
    for (int x = -1; x <= 65; ++x)
      path.lineTo(x, base - amp * (0.6 * std::sin(x / 9.0 + phase) + 0.4 * std::sin(x / 4.3 + phase * 2)));
    path.lineTo(65, 57);
    path.closeSubpath();
    p.fillPath(path, colour);
  };
  // Drawn far to near, each ridge is lower and covers the foot of the one behind it.
  ridge(30, 7, 0.5, QColor(125, 150, 175));  // far hills in haze
  ridge(38, 6, 2.2, QColor(95, 150, 70));
  ridge(46, 4, 4.0, QColor(65, 120, 45));
  p.setPen(QColor(60, 60, 60));
  p.setBrush(Qt::NoBrush);
  // The half-pixel offset puts the one-pixel frame exactly on the outer pixel rows.
  p.drawRect(QRectF(0.5, 0.5, 63, 55));
  return image;
}

QImage OpenButtonPicture() {
  QImage image(64, 56, QImage::Format_RGB32);
  image.fill(QColor(240, 240, 240));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPen outline(QColor(140, 100, 30), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

  QPainterPath back;  // the folder's back with its tab
  back.moveTo(8, 14);
  back.lineTo(24, 14);
  back.lineTo(28, 18);
  back.lineTo(54, 18);
  back.lineTo(54, 46);
  back.lineTo(8, 46);
  back.closeSubpath();
  p.setPen(outline);
  p.setBrush(QColor(225, 175, 70));
  p.drawPath(back);

  // The sheet is drawn after the back and before the front flap, which covers its lower part.
  p.setBrush(Qt::white);  // a sheet standing in the open folder
  p.setPen(QPen(QColor(150, 150, 150), 1));
  p.drawRect(QRectF(15, 10, 30, 26));
  p.setPen(QPen(QColor(185, 185, 185), 1));
  for (int y = 16; y <= 30; y += 4) p.drawLine(QPointF(19, y), QPointF(41, y));

  QPainterPath front;  // the open front flap, tilted towards the viewer
  front.moveTo(4, 26);
  front.lineTo(50, 26);
  front.lineTo(58, 46);
  front.lineTo(8, 46);
  front.closeSubpath();
  QLinearGradient fill(0, 26, 0, 46);
  fill.setColorAt(0, QColor(255, 215, 110));
  fill.setColorAt(1, QColor(235, 180, 60));
  p.setPen(outline);
  p.setBrush(fill);
  p.drawPath(front);
  return image;
}
