/*
 * Paints the about box banner and the project file icon. The banner layers a gradient sky, four
 * noise-made ridges, a faint perspective grid, and a title with a drop shadow above an italic
 * subtitle. The icon is drawn in 32-unit coordinates scaled to the requested size, with the sky
 * and two hills clipped to a rounded tile and the outline drawn after the clip is lifted.
 */
#include "datagen/Logo.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "datagen/Noise.h"

namespace {

// A ridge line across `width` from layered noise, `base` its mean screen height.
QPainterPath Ridge(const Noise& noise, double width, double height, double base, double amp, double scale,
                   double offset) {
  QPainterPath path;
  // The path starts at the bottom left and closes along the bottom edge, so the fill covers
  // everything under the ridge line.
  path.moveTo(0, height);
  for (int x = 0; x <= int(width); x += 2)
    path.lineTo(x, base - amp * (noise.Fractal(x / scale + offset, offset, 1024, 4) - 0.5) * 2.0);
  path.lineTo(width, height);
  path.closeSubpath();
  return path;
}

}  // namespace

QImage AboutPicture() {
  constexpr int kW = 1000, kH = 170;
  QImage image(kW, kH, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  QLinearGradient sky(0, 0, 0, kH);
  sky.setColorAt(0, QColor(18, 32, 64));
  sky.setColorAt(0.65, QColor(70, 110, 160));
  sky.setColorAt(1, QColor(235, 180, 120));
  p.fillRect(image.rect(), sky);

  // A fixed seed for the ridges.
  const Noise noise(4242u);
  const QColor layers[] = {QColor(70, 88, 120), QColor(52, 84, 70), QColor(38, 66, 44), QColor(26, 46, 30)};
  // Layers 0 to 3 have bases 105, 122, 139 and 156, amplitudes 30 to 15 and scales 140 to 65. They
  // are drawn far to near, so each nearer ridge covers the one behind.
  for (int i = 0; i < 4; ++i)
    p.fillPath(Ridge(noise, kW, kH, 105 + i * 17, 30 - i * 5, 140 - i * 25, i * 7.3), layers[i]);

  // A faint survey grid over the nearest hills, the editor's cells.
  p.setPen(QPen(QColor(120, 190, 120, 60), 1));
  // The lines fan out from the middle. At x = 40 the lower end is at 40 − 20 − 46 = −26, and at x
  // = 940 it is at 964.
  for (int x = 40; x < kW; x += 30) p.drawLine(x, 150, x - 20 + (x - 500) / 10, kH);
  p.drawLine(0, 158, kW, 158);

  QFont title("DejaVu Sans", 54, QFont::Bold);
  title.setLetterSpacing(QFont::PercentageSpacing, 104);
  p.setFont(title);
  // The translucent copy drawn 3 pixels down and right first becomes the title's shadow.
  p.setPen(QColor(0, 0, 0, 110));
  p.drawText(QRect(83, 13, 700, 90), Qt::AlignLeft | Qt::AlignVCenter, "Qorvane");
  p.setPen(QColor(245, 240, 225));
  p.drawText(QRect(80, 10, 700, 90), Qt::AlignLeft | Qt::AlignVCenter, "Qorvane");

  QFont subtitle("DejaVu Sans", 14);
  subtitle.setItalic(true);
  p.setFont(subtitle);
  p.setPen(QColor(215, 225, 240));
  p.drawText(QRect(84, 92, 700, 30), Qt::AlignLeft | Qt::AlignVCenter, "terrain and model editor");
  return image;
}

QImage ProjectIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The drawing uses 32 units, so for example a 16-pixel icon scales by 0.5.
  p.scale(size / 32.0, size / 32.0);

  QPainterPath tile;
  tile.addRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
  // The clip keeps the sky and hills inside the rounded corners, which stay transparent.
  p.setClipPath(tile);
  QLinearGradient sky(0, 0, 0, 32);
  sky.setColorAt(0, QColor(60, 120, 205));
  sky.setColorAt(1, QColor(190, 220, 245));
  p.fillRect(QRectF(0, 0, 32, 32), sky);

  QPainterPath back, front;
  back.moveTo(0, 32);
  back.lineTo(0, 19);
  back.cubicTo(7, 10, 12, 10, 18, 16);
  back.cubicTo(22, 20, 27, 12, 32, 14);
  back.lineTo(32, 32);
  front.moveTo(0, 32);
  front.lineTo(0, 25);
  front.cubicTo(9, 18, 16, 26, 23, 22);
  front.cubicTo(27, 20, 30, 21, 32, 22);
  front.lineTo(32, 32);
  p.fillPath(back, QColor(85, 140, 65));
  p.fillPath(front, QColor(55, 105, 40));
  // Clipping is lifted before the outline so the pen's outer half is not cut off.
  p.setClipping(false);
  p.setPen(QPen(QColor(30, 50, 80), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(tile);
  return image;
}
