// A folder on which nothing more fits, for tests of what a full disk does to a save.
#pragma once

#include <sys/mount.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/TestSupport.h"

// A full tmpfs of 64 KiB where the test may mount one, else a file-size limit of 64 bytes for this
// process (writes past it fail as on a full disk). `files` (name, bytes) are there before it fills.
class FullDisk {
 public:
  explicit FullDisk(const TempFolder& folder,
                    const std::vector<std::pair<std::string, std::string>>& files = {{"old.qorv", kOld}})
      : path_(folder.File("disk")) {
    std::filesystem::create_directory(path_);
    mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=64k") == 0;
    old_ = path_ + "/old.qorv";
    for (const auto& [name, bytes] : files) std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
    if (mounted_) {
      std::ofstream filler(path_ + "/filler", std::ios::binary);
      const std::string block(4096, 'x');
      while (filler.write(block.data(), block.size()) && filler.flush()) {
      }
    } else {
      std::signal(SIGXFSZ, SIG_IGN);
      ::getrlimit(RLIMIT_FSIZE, &saved_);
      rlimit small = saved_;
      small.rlim_cur = 64;
      ::setrlimit(RLIMIT_FSIZE, &small);
    }
  }
  ~FullDisk() {
    if (mounted_) {
      ::umount(path_.c_str());
    } else {
      ::setrlimit(RLIMIT_FSIZE, &saved_);
    }
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  const std::string& Path() const { return path_; }
  const std::string& OldFile() const { return old_; }
  std::size_t Entries() const {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(path_), std::filesystem::directory_iterator()));
  }
  static constexpr const char* kOld = "\"a\",\"Old\"\r\n";

 private:
  std::string path_, old_;
  bool mounted_ = false;
  rlimit saved_{};
};
