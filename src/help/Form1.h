// The online help window: a web view that fills the window and follows its size.
#pragma once

#include <QWidget>

class QWebEngineView;

class Form1 : public QWidget {
 public:
  explicit Form1(QWidget* parent = nullptr);

  // Shows the window (not modal) and lets the browser go to `address`.
  void Navigate(const QUrl& address);

  QWebEngineView* webb;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
