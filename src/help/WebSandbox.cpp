/*
 * Turns off the web engine's sandbox by environment variable when the process runs as root, on
 * non-Windows systems only.
 */
#include "help/WebSandbox.h"

#ifndef _WIN32
#include <stdlib.h>
#include <unistd.h>
#endif

void TurnOffWebSandboxForRoot() {
#ifndef _WIN32
  // An overwrite argument of 0 keeps any value already set.
  if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", /*overwrite=*/0);
#endif
}
