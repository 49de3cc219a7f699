// qorvproto: the editor. The whole command line is the path of a project to open; empty or
// "/debug" starts the project wizard instead.
#include <QStringList>
#include <QStyleFactory>

#include "app/window/EditorApplication.h"
#include "app/window/FrmMain.h"

int main(int argc, char** argv) {
  // The online help's web view and the 3D view live side by side: both need one shared OpenGL
  // context family, which must be chosen before the application object exists.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  EditorApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  FrmMain window;
  window.Load(arguments.join(' ').toStdString());
  // A close asked for during start-up is carried out when start-up ends, before the event loop.
  if (window.Ended()) return 0;
  return QApplication::exec();
}
