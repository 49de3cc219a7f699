// Every file the program writes goes through here: the bytes go to a temporary file that
// replaces the target only when all of them reached the disk, so a failed save leaves the old
// file whole and no partial file behind.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QSaveFile;

// Raises a FileError naming the file and the reason when writing fails. A destination that is
// a folder, FIFO, device or socket is refused; a symbolic link is written through to its target.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// The same write for bytes that are made piece by piece: each piece goes to the temporary file
// as it comes, and the disk starts taking it in at once, so that little is left to wait for when
// the file is committed. Dropped without Commit, the writer removes the temporary file and the
// target stays as it was. Every step raises a FileError as WriteFileAtomically does.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const std::string& path);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void Append(std::string_view bytes);
  // Waits until every byte reached the disk.
  void Sync();
  // Syncs (when not done yet), then puts the file in the target's place.
  void Commit();

 private:
  [[noreturn]] void Fail(int savedErrno);

  std::string path_;
  std::unique_ptr<QSaveFile> file_;
  long long written_ = 0;
  bool synced_ = false;
};

// Writes several files as one: every file's bytes reach the disk beside it before any target is
// replaced, so that a failed write (a full disk, a read-only folder) leaves every file as it was.
// Should replacing a later file fail after an earlier one was replaced, the earlier ones get
// their old bytes back. Raises the FileError of the file that failed.
void WriteFilesAtomically(const std::vector<std::pair<std::string, std::string>>& files);
