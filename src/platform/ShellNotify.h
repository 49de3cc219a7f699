// Tells the desktop that file associations changed, so that file managers pick them up.
#pragma once

#include <stdexcept>

// The association was written but the desktop could not be told; it learns of it later (at the
// next login, or when the caches are next rebuilt).
struct ShellNotifyError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// On Windows the shell's association-changed notice. Elsewhere it rebuilds the user's MIME and
// desktop-entry caches under $XDG_DATA_HOME with update-mime-database and
// update-desktop-database, each only when the program is installed and its folder exists.
// Raises a ShellNotifyError with the tool's own message when one of them fails.
void NotifyAssociationsChanged();
