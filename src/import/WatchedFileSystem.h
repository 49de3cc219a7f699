// The asset import library's file access, watched on behalf of a Progress: reading the source
// file reports how far its read has got, and once cancel is asked every read finds the end of
// its file, so that a long parse ends early instead of running to its end. The library's own
// progress handler cannot stop a read, and a parse reports nothing to it.
#pragma once

#include <assimp/DefaultIOSystem.h>

#include <mutex>
#include <string>

#include "platform/Progress.h"

class WatchedFileSystem final : public Assimp::DefaultIOSystem {
 public:
  // Reading `source` moves the fraction of `progress` from 0 to `share`.
  WatchedFileSystem(const std::string& source, Progress& progress, double share);

  Assimp::IOStream* Open(const char* file, const char* mode = "rb") override;
  void Close(Assimp::IOStream* file) override;

 private:
  friend class WatchedStream;
  bool CancelAsked() const { return progress_.CancelAsked(); }
  void SourceRead(std::size_t position, std::size_t size);

  std::string source_;
  Progress& progress_;
  double share_;
  std::mutex mutex_;  // importers may read on several threads
  double shown_ = 0;  // the fraction reported last: the read may seek back, the fraction does not
};
