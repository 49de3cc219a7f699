/*
 * Builds the text of a desktop entry: Exec arguments are quoted when needed and their % doubled,
 * string values are escaped, and list values are escaped items each followed by ';'.
 * DesktopEntryText writes the optional keys only when they have a value.
 */
#include "platform/DesktopEntry.h"

#include <string_view>

namespace {
std::string List(const std::vector<std::string>& items) {
  std::string list;
  // Each item is escaped and ends with ';', so the list also ends with ';', as the format's lists
  // do.
  for (const std::string& item : items) list += DesktopStringValue(item) + ";";
  return list;
}
}  // namespace

std::string DesktopExecArgument(const std::string& argument) {
  // Characters that make the desktop split or reinterpret an unquoted argument.
  constexpr std::string_view Reserved = " \t\n\"'\\><~|&;$*?#()`";
  // An empty argument is quoted too, since a bare empty argument would vanish. For example, a b%c
  // becomes "a b%%c".
  bool quote = argument.empty() || argument.find_first_of(Reserved) != std::string::npos;
  std::string result = quote ? "\"" : "";
  for (char c : argument) {
    if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) result += '\\';
    // The % is doubled in quoted and bare arguments alike.
    if (c == '%') result += '%';
    result += c;
  }
  return quote ? result + "\"" : result;
}

std::string DesktopStringValue(const std::string& text) {
  std::string value;
  for (size_t i = 0; i < text.size(); ++i) {
    switch (char c = text[i]) {
      case '\\':
        value += "\\\\";
        break;
      case '\n':
        value += "\\n";
        break;
      case '\t':
        value += "\\t";
        break;
      case '\r':
        value += "\\r";
        break;
      case ' ':
        // A leading blank would be trimmed by readers as whitespace after '=', so only index 0
        // becomes \s.
        value += i == 0 ? "\\s" : " ";
        break;
      default:
        value += c;
    }
  }
  return value;
}

std::string DesktopEntryText(const DesktopApplication& application) {
  std::string text = "[Desktop Entry]\nType=Application\n";
  text += "Name=" + DesktopStringValue(application.name) + "\n";
  if (!application.comment.empty()) text += "Comment=" + DesktopStringValue(application.comment) + "\n";
  // The quoting of Exec comes first, then the string escaping applies to the whole value.
  text += "Exec=" + DesktopStringValue(application.exec) + "\n";
  if (!application.icon.empty()) text += "Icon=" + DesktopStringValue(application.icon) + "\n";
  text += "Terminal=false\n";
  if (!application.mimeTypes.empty()) text += "MimeType=" + List(application.mimeTypes) + "\n";
  if (!application.categories.empty()) text += "Categories=" + List(application.categories) + "\n";
  return text;
}
