// qorvproto: the editor. The whole command line is the path of a project to open; empty or
// "/debug" starts the project wizard instead.
#include <QApplication>
#include <QStringList>
#include <QStyleFactory>

#include "app/FrmMain.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  FrmMain window;
  window.Load(arguments.join(' ').toStdString());
  return QApplication::exec();
}
