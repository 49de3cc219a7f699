// A fixed-size box that shows a picture at its natural size and reports the mouse in the
// picture's pixels. `margin` pixels around the picture leave room for the selection border.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

class PictureBox : public QWidget {
 public:
  PictureBox(QSize pictureSize, int margin, QWidget* parent);

  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }
  void SetBorder(bool on);

  // Every movement over the box (and, while a button is held, beyond it), with the buttons held.
  std::function<void(Qt::MouseButtons, QPoint)> OnMouseMove;
  // The release of any button pressed over the box.
  std::function<void()> OnMouseUp;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPoint PicturePoint(const QMouseEvent* event) const;
  QImage picture_;
  int margin_;
  bool border_ = false;
};
