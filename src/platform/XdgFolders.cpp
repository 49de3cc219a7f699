#include "platform/XdgFolders.h"

#include <QDir>
#include <cstdlib>

namespace {
std::string BaseFolder(const char* variable, const char* fallbackUnderHome) {
  // Relative values are invalid under the XDG rules and are ignored.
  if (const char* value = std::getenv(variable); value && value[0] == '/') return value;
  return QDir::homePath().toStdString() + "/" + fallbackUnderHome;
}
}  // namespace

std::string XdgDataHome() { return BaseFolder("XDG_DATA_HOME", ".local/share"); }

std::string XdgConfigHome() { return BaseFolder("XDG_CONFIG_HOME", ".config"); }
