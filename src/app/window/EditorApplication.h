// The editor's application object: the last line of defence for errors. An error that escapes
// a window's handler is shown in a message and the editor keeps running, instead of ending.
#pragma once

#include <QApplication>

class EditorApplication : public QApplication {
 public:
  EditorApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  bool notify(QObject* receiver, QEvent* event) override;
};
