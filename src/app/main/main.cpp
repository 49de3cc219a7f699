#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel window("Qorvane");
  window.resize(880, 664);
  window.show();
  return app.exec();
}
