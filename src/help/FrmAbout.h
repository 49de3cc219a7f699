// The about box: the program's picture, a credit line and "Ok".
#pragma once

#include <QWidget>

class QLabel;

class FrmAbout : public QWidget {
 public:
  explicit FrmAbout(QWidget* parent = nullptr);

  // "Ok": hides the box; showing it again shows the same picture.
  void okButton_Click();

  QLabel* picture;
  QLabel* creditLabel;
};
