// Tells the desktop that file associations changed, so that file managers pick them up.
#pragma once

// On Windows the shell's association-changed notice. Elsewhere it rebuilds the user's MIME and
// desktop-entry caches under $XDG_DATA_HOME with update-mime-database and
// update-desktop-database, each only when the program is installed and its folder exists.
// Raises an error with the tool's own message when one of them fails.
void NotifyAssociationsChanged();
