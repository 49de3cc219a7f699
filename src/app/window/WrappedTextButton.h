// A push button whose caption wraps at blanks, for buttons narrower than their caption (the
// upright "J M S" button shows one letter per line).
#pragma once

#include <QPushButton>

class WrappedTextButton : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
