// The batch tool run in-process, as its command line would run it.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/CliCommands.h"

struct CliRun {
  int status;
  std::string out, err;
};

inline CliRun Cli(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunCli(args, out, err);
  return {status, out.str(), err.str()};
}
