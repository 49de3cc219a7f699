// The "Recent Projects" list: the last projects opened or saved, newest first, kept per user in
// $XDG_CONFIG_HOME/qorvane/recent-projects (one full path a line).
#pragma once

#include <string>
#include <vector>

class RecentProjects {
 public:
  static constexpr std::size_t Capacity = 8;

  // Reads the list afresh each time, so several editors running at once share it.
  std::vector<std::string> List() const;
  // Puts `path` first (once). Raises a FileError when the list cannot be written.
  void Add(const std::string& path);
  void Remove(const std::string& path);

 private:
  void Write(const std::vector<std::string>& paths);
};
