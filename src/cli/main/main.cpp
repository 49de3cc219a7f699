#include <QCoreApplication>
#include <QCommandLineParser>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("qorv-cli");
  QCoreApplication::setApplicationVersion(QORV_VERSION);
  QCommandLineParser parser;
  parser.setApplicationDescription("Batch tool of the Qorvane map editor.");
  parser.addHelpOption();
  parser.addVersionOption();
  parser.process(app);
  return 0;
}
