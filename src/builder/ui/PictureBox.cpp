/*
 * PictureBox draws its picture inset by the margin with an optional border, and passes mouse moves
 * and releases to its two callbacks in picture coordinates.
 */
#include "builder/ui/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

PictureBox::PictureBox(QSize pictureSize, int margin, QWidget* parent) : QWidget(parent), margin_(margin) {
  // The box is the picture plus one margin on each side: a 32-pixel thumbnail with a margin of 2
  // gives 36.
  setFixedSize(pictureSize + QSize(2 * margin, 2 * margin));
  // Tracking is on so that moves with no button held also reach OnMouseMove, which the profiles
  // need.
  setMouseTracking(true);
}

void PictureBox::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void PictureBox::SetBorder(bool on) {
  border_ = on;
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(margin_, margin_, picture_);
  if (border_) {
    painter.setPen(palette().color(QPalette::WindowText));
    // Shrinking the rectangle by one keeps its right and bottom edges inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

QPoint PictureBox::PicturePoint(const QMouseEvent* event) const {
  const QPointF p = event->position();
  // Floors first, then subtracts the margin: x 1.7 with a margin of 2 gives 1 − 2 = −1, so points
  // in the margin come out negative.
  return {static_cast<int>(std::floor(p.x())) - margin_, static_cast<int>(std::floor(p.y())) - margin_};
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(event->buttons(), PicturePoint(event));
}

void PictureBox::mouseReleaseEvent(QMouseEvent*) {
  if (OnMouseUp) OnMouseUp();
}
