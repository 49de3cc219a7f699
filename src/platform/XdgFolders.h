// The per-user base folders of the XDG base directory rules.
#pragma once

#include <string>

// $XDG_DATA_HOME, or $HOME/.local/share when it is unset, empty or not an absolute path.
std::string XdgDataHome();
// $XDG_CONFIG_HOME, or $HOME/.config likewise.
std::string XdgConfigHome();
