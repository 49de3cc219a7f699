// The batch tool's commands, for build scripts: exports and checks of projects without a
// display. Files named in a project are found in the program folder as the editor finds them.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the work failed; messages "file:line: message" on `err`
inline constexpr int kExitUsage = 2;   // the command line was wrong

// Runs the command in `args` (the arguments after the program name) and returns the exit status.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// One line per command.
std::string CliUsage();
