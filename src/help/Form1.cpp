/*
 * A top-level help window holding one web view that fills the client area, both in the constructor
 * and on every resize; Navigate brings the window forward and loads an address.
 */
#include "help/Form1.h"

#include <QWebEngineView>

#include "help/WebSandbox.h"

Form1::Form1(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Form1");
  setWindowTitle("QORV - Online Help");
  resize(855, 647);
  // This must run before the web view is created.
  TurnOffWebSandboxForRoot();
  webb = new QWebEngineView(this);
  webb->setObjectName("webb");
  webb->setGeometry(rect());
}

void Form1::Navigate(const QUrl& address) {
  show();
  raise();
  activateWindow();
  webb->load(address);
}

void Form1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  webb->setGeometry(rect());
}
