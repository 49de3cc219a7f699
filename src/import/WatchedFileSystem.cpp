/*
 * Wraps the import library's default file access so that reading the source file reports progress
 * and a cancel request stops every read. Open wraps each opened stream in a WatchedStream, which
 * forwards every call to the real stream; its reads first check for cancel and, for the source
 * file only, pass the read position to SourceRead. SourceRead turns that position into a fraction
 * of the file, scales it by the share and reports it only when it grows, under a lock. Close
 * deletes the wrapper, whose destructor closes the real stream.
 */
#include "import/WatchedFileSystem.h"

#include <algorithm>
#include <assimp/IOStream.hpp>

// A file of the library's, read through the watch.
class WatchedStream final : public Assimp::IOStream {
 public:
  WatchedStream(Assimp::IOStream* file, WatchedFileSystem& files, bool isSource)
      : file_(file), files_(files), isSource_(isSource) {}
  // Closes through the base class, not through WatchedFileSystem::Close, which deletes the wrapper
  // and would run this destructor again.
  ~WatchedStream() override { files_.DefaultIOSystem::Close(file_); }

  size_t Read(void* buffer, size_t size, size_t count) override {
    // Returning 0 makes the parser see the end of the file, so it stops early.
    if (files_.CancelAsked()) return 0;
    const size_t read = file_->Read(buffer, size, count);
    if (isSource_) files_.SourceRead(file_->Tell(), file_->FileSize());
    return read;
  }
  size_t Write(const void* buffer, size_t size, size_t count) override {
    return file_->Write(buffer, size, count);
  }
  aiReturn Seek(size_t offset, aiOrigin origin) override { return file_->Seek(offset, origin); }
  size_t Tell() const override { return file_->Tell(); }
  size_t FileSize() const override { return file_->FileSize(); }
  void Flush() override { file_->Flush(); }

 private:
  Assimp::IOStream* file_;
  WatchedFileSystem& files_;
  bool isSource_;
};

WatchedFileSystem::WatchedFileSystem(const std::string& source, Progress& progress, double share)
    : source_(source), progress_(progress), share_(share) {}

Assimp::IOStream* WatchedFileSystem::Open(const char* file, const char* mode) {
  if (CancelAsked()) return nullptr;
  Assimp::IOStream* opened = DefaultIOSystem::Open(file, mode);
  if (!opened) return nullptr;
  // Only the stream whose path matches the source reports progress; other files (textures,
  // companion files) are read silently.
  return new WatchedStream(opened, *this, ComparePaths(file, source_.c_str()));
}

void WatchedFileSystem::Close(Assimp::IOStream* file) { delete file; }

void WatchedFileSystem::SourceRead(std::size_t position, std::size_t size) {
  if (size == 0) return;
  // Example: position 300 of a 1200-byte file with share 0.5 reports 0.25 × 0.5 = 0.125; a
  // position past the size is held at 1.
  const double done = std::min(1.0, static_cast<double>(position) / static_cast<double>(size));
  std::lock_guard lock(mutex_);
  if (done <= shown_) return;
  shown_ = done;
  progress_.SetFraction(share_ * done);
}
