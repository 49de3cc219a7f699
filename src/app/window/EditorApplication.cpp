/*
 * Wraps every event delivery so that an exception thrown by a handler is caught and shown in a
 * critical message box, and the event is reported as not handled.
 */
#include "app/window/EditorApplication.h"

#include <QMessageBox>
#include <exception>

bool EditorApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    QMessageBox::critical(activeWindow(), "QORV",
                          QString::fromStdString(std::string(error.what()) +
                                                 "\n\nThe command was stopped; the editor keeps running."));
  } catch (...) {
    QMessageBox::critical(activeWindow(), "QORV", "The command was stopped by an unknown error.");
  }
  return false;
}
