#include <QCoreApplication>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CliCommands.h"

int main(int argc, char** argv) {
  // No display: pictures are read with Qt's codecs and drawing goes to a recording device.
  QCoreApplication app(argc, argv);
  // Arguments are kept as the bytes given: they are file paths.
  std::vector<std::string> args(argv + 1, argv + argc);
  return RunCli(args, std::cout, std::cerr);
}
