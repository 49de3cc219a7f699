// Desktop entries (the .desktop files that name an application to the desktop), written by the
// escaping and quoting rules of the Desktop Entry format, so that any path reaches the program
// as one argument, unchanged.
#pragma once

#include <string>
#include <vector>

struct DesktopApplication {
  std::string name;
  std::string comment;
  std::string exec;  // the command in Exec syntax: quoted arguments and field codes
  std::string icon;  // a path or an icon name; empty for none
  std::vector<std::string> mimeTypes;
  std::vector<std::string> categories;
};

// One argument of an Exec line, % doubled so that it is not read as a field code. An argument
// with blanks or other reserved characters goes in double quotes with ", `, $ and \ escaped by a
// backslash; a plain one stays bare, which simple Exec readers (xdg-mime) also understand.
std::string DesktopExecArgument(const std::string& argument);

// A value of the string type: backslashes, line breaks, tabs and a leading blank escaped.
std::string DesktopStringValue(const std::string& text);

// The whole file.
std::string DesktopEntryText(const DesktopApplication& application);
