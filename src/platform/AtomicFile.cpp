#include "platform/AtomicFile.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>
#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/FileError.h"
#include "platform/QtReason.h"

namespace {

// Where Qt has no reason of its own, the system's is more use.
std::string Reason(const QFileDevice& file, int savedErrno) {
  return QtReason(file.errorString(), savedErrno != 0
                                          ? std::strerror(savedErrno)
                                          : "the data did not reach the disk (is it full or read-only?)");
}

// Saving replaces the file with a new one, which would silently turn a FIFO or a device into
// a plain file; a folder cannot be replaced at all.
void RefuseNonRegular(const std::string& path) {
  const std::string what = NonRegularKind(path);  // follows symbolic links
  if (!what.empty())
    throw FileError(path, "cannot write here: this is " + what + ", not a file; choose a file name");
}

// Asks the system to begin writing the range to the disk now rather than when it gets round to
// it, so that the sync at the end waits for little. Only a hint: the sync reports any failure.
void StartWriteBack(int handle, long long offset, long long length) {
#ifdef __linux__
  ::sync_file_range(handle, offset, length, SYNC_FILE_RANGE_WRITE);
#else
  (void)handle, (void)offset, (void)length;
#endif
}

// Replacing a file frees its old blocks inside the rename, some milliseconds for a large one.
// Held open across the rename, the old file lives on until let go, which a thread of its own
// does, so that the save need not wait for it.
constexpr long long kLargeOldFile = 1 << 20;

int HoldLargeOldFile(const std::string& path) {
#ifdef __linux__
  struct stat old {};
  if (::stat(path.c_str(), &old) != 0 || !S_ISREG(old.st_mode) || old.st_size < kLargeOldFile) return -1;
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
#else
  (void)path;
  return -1;
#endif
}

void LetGoInTheBackground(int handle) {
  if (handle < 0) return;
  try {
    std::thread([handle] { ::close(handle); }).detach();
  } catch (const std::system_error&) {
    ::close(handle);  // no thread to spare: the caller waits instead
  }
}

bool SyncToDisk(int handle) {
#ifdef _WIN32
  return _commit(handle) == 0;
#else
  // EINVAL: the file system has nothing to sync to.
  return ::fsync(handle) == 0 || errno == EINVAL;
#endif
}
}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  AtomicFileWriter file(path);
  file.Append(bytes);
  file.Commit();
}

AtomicFileWriter::AtomicFileWriter(const std::string& path) : path_(path) {
  if (path.empty()) throw FileError("", "cannot write the file: no file name was given");
  RefuseNonRegular(path);
  // QSaveFile writes through a symbolic link to its target. Unbuffered, every write reaches
  // the file at once and reports its own failure: a buffered device may lose the error of its
  // last flush and commit a short file.
  file_ = std::make_unique<QSaveFile>(QString::fromStdString(path));
  errno = 0;
  if (!file_->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    throw FileError(path, "cannot write the file: " + Reason(*file_, errno));
  }
}

// Without Commit, QSaveFile removes its temporary file.
AtomicFileWriter::~AtomicFileWriter() = default;

void AtomicFileWriter::Fail(int savedErrno) {
  const std::string reason = Reason(*file_, savedErrno);
  file_->cancelWriting();
  throw FileError(path_, "cannot write the file: " + reason);
}

void AtomicFileWriter::Append(std::string_view bytes) {
  if (bytes.empty()) return;  // a write-back range of length 0 would mean the whole file
  const long long start = written_;
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    errno = 0;
    const qint64 written = file_->write(data, static_cast<qint64>(left));
    if (written <= 0 || file_->error() != QFileDevice::NoError) Fail(errno);
    data += written;
    left -= static_cast<std::size_t>(written);
    written_ += written;
  }
  StartWriteBack(file_->handle(), start, written_ - start);
}

void AtomicFileWriter::Sync() {
  // Some file systems report a full disk only when the data is flushed to it.
  errno = 0;
  if (!SyncToDisk(file_->handle())) Fail(errno);
  synced_ = true;
}

void AtomicFileWriter::Commit() {
  if (!synced_) Sync();
  const int old = HoldLargeOldFile(path_);
  errno = 0;
  const bool committed = file_->commit();
  const int savedErrno = errno;
  LetGoInTheBackground(old);
  if (!committed) throw FileError(path_, "cannot save the file: " + Reason(*file_, savedErrno));
}

namespace {
// The file's bytes, or nothing when there is no file to read.
std::optional<QByteArray> OldBytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.exists() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}
}  // namespace

void WriteFilesAtomically(const std::vector<std::pair<std::string, std::string>>& files) {
  std::vector<std::unique_ptr<AtomicFileWriter>> writers;
  for (const auto& [path, bytes] : files) {
    writers.push_back(std::make_unique<AtomicFileWriter>(path));
    writers.back()->Append(bytes);
  }
  for (auto& writer : writers) writer->Sync();
  // Only a file replaced before another can need its old bytes back: the last one never does.
  std::vector<std::optional<QByteArray>> before;
  for (std::size_t k = 0; k + 1 < files.size(); ++k) before.push_back(OldBytes(files[k].first));
  for (std::size_t k = 0; k < writers.size(); ++k) {
    try {
      writers[k]->Commit();
    } catch (const FileError& e) {
      std::string message = e.Message();
      for (std::size_t done = 0; done < k; ++done) {
        const std::string& path = files[done].first;
        try {
          if (before[done]) {
            WriteFileAtomically(path, std::string_view(before[done]->constData(),
                                                       static_cast<std::size_t>(before[done]->size())));
          } else if (!QFile::remove(QString::fromStdString(path))) {
            throw FileError(path, "cannot be removed again");
          }
        } catch (const FileError& undo) {
          message += "; and " + std::string(undo.what()) + ", so it holds the new contents";
        }
      }
      throw FileError(e.File(), e.Line(), message);
    }
  }
}
