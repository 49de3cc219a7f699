// Registration of the project file type with the desktop, so that opening a project file from a
// file manager starts the editor with the file's path on its command line.
//
// The registry rows, in this order: the program identifier's description, its "shell" and
// "shell\<verb>" keys, the command, the default icon, then under the extension key the previous
// association as "OldAss" and the identifier as its default value. Where there is no system
// registry the rows go to the per-user store, and the desktop is told through the XDG files: the
// MIME type with the extension's pattern, the editor's desktop entry and the default application.
#pragma once

#include <optional>
#include <string>

#include "platform/ShellPaths.h"  // ExpandEnvString, ShortPathOf

inline constexpr const char* ProjectProgId = "QORVProject.QORV";
inline constexpr const char* ProjectExtension = ".QORV";
inline constexpr const char* ProjectMimeType = "application/x-qorv-project";
inline constexpr const char* EditorDesktopId = "qorvproto.desktop";

// Writes the program identifier's rows (description, verb, command, icon) and, outside Windows,
// the editor's desktop entry. An empty IconPath stands for the program's own icon,
// "\qorvproject.ico" in the program folder (no icon when that file is missing).
void RegisterFileType(const std::string& ProgId, const std::string& Description, const std::string& Verb,
                      const std::string& IconPath);

// Keeps the extension's previous association as "OldAss", associates the extension with ProgId
// and, outside Windows, installs the MIME type and makes the editor its default application;
// then tells the desktop that associations changed.
void AssociateExtension(const std::string& Extension, const std::string& ProgId);

// What the project wizard does each time it loads: registers project files for the current
// user. Never throws: when the association cannot be made, or was made but the desktop could
// not be told, the message for the user is returned (saying which), so the wizard works on.
std::optional<std::string> AssociateProjectFiles();
