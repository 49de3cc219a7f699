// The desktop's side of a file association for the current user: the MIME type with its file
// name pattern, the application's desktop entry, and the default application for the type, all
// in the user's XDG folders and written atomically. Nothing here needs administrator rights.
#pragma once

#include <string>
#include <string_view>

#include "platform/DesktopEntry.h"

struct DesktopFileType {
  std::string mimeType;  // "application/x-..."
  std::string comment;
  std::string glob;  // lower case, which the desktop matches in any case ("*.ext")
};

// A shared-MIME-info package defining the type.
std::string MimePackageText(const DesktopFileType& type);
// Writes the package to $XDG_DATA_HOME/mime/packages/<type with '/' as '-'>.xml; returns its path.
std::string InstallMimePackage(const DesktopFileType& type);

// Writes $XDG_DATA_HOME/applications/<desktopId>; returns its path.
std::string InstallDesktopEntry(const std::string& desktopId, const DesktopApplication& application);

// `list` (the text of a mimeapps.list) with `desktopId` as the default application of
// `mimeType`; every other line stays as it was.
std::string WithDefaultApplication(std::string_view list, const std::string& mimeType,
                                   const std::string& desktopId);
// Merges the default into $XDG_CONFIG_HOME/mimeapps.list; returns its path.
std::string SetDefaultApplication(const std::string& mimeType, const std::string& desktopId);
