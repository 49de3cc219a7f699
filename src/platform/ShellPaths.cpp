/*
 * Expands %NAME% references and gives a path's short form. On Windows each system call runs twice,
 * once for the size and once to fill a buffer. Elsewhere the text is scanned for paired percent
 * signs, and a path is only checked for existence and made absolute.
 */
#include "platform/ShellPaths.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/WideText.h"
#else
#include <cstdlib>
#include <filesystem>
#endif

#ifdef _WIN32

std::string ExpandEnvString(const std::string& Text) {
  std::wstring text = Wide(Text);
  DWORD length = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
  // The sizing call gives the needed length including the terminating null. Zero means failure,
  // and the text then comes back unexpanded.
  if (length == 0) return Text;
  std::wstring expanded(length, L'\0');
  length = ExpandEnvironmentStringsW(text.c_str(), expanded.data(), length);
  if (length == 0 || length > expanded.size()) return Text;
  expanded.resize(length - 1);  // without the terminating null
  return Narrow(expanded);
}

std::string ShortPathOf(const std::string& Path) {
  std::wstring path = Wide(Path);
  DWORD length = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (length == 0) return {};
  std::wstring shortPath(length, L'\0');
  length = GetShortPathNameW(path.c_str(), shortPath.data(), length);
  // On success the filling call returns the length without the null. A result at or above the
  // buffer size is the size needed instead, and it gives empty text here.
  if (length == 0 || length >= shortPath.size()) return {};
  shortPath.resize(length);
  return Narrow(shortPath);
}

#else

std::string ExpandEnvString(const std::string& Text) {
  std::string result;
  size_t pos = 0;
  while (pos < Text.size()) {
    size_t open = Text.find('%', pos);
    size_t close = open == std::string::npos ? std::string::npos : Text.find('%', open + 1);
    // An unpaired % ends the scan, and the rest of the text is appended as it is.
    if (close == std::string::npos) break;
    std::string name = Text.substr(open + 1, close - open - 1);
    // An empty name, as in "%%", is never looked up.
    const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
    if (value) {
      result += Text.substr(pos, open - pos) + value;
      pos = close + 1;
    } else {
      // Not a variable: keep the first % and look for a reference from the second one on.
      result += Text.substr(pos, close - pos);
      // Example: with HOME set, "50%off%HOME%" first tries "%off%". off is unset, so "50%off" is
      // kept and the scan restarts at the second %, which pairs with the last one to expand HOME.
      pos = close;
    }
  }
  return result + Text.substr(pos);
}

std::string ShortPathOf(const std::string& Path) {
  std::error_code ec;
  // With no short names, an existing path is only made absolute. A missing file, or a failed
  // existence check, gives empty text.
  return std::filesystem::exists(Path, ec) ? std::filesystem::absolute(Path, ec).string() : std::string();
}

#endif
