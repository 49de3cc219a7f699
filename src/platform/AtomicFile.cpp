#include "platform/AtomicFile.h"

#include <QSaveFile>
#include <cerrno>
#include <cstring>
#ifdef _WIN32
#include <io.h>
#else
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
  if (path.empty()) throw FileError("", "cannot write the file: no file name was given");
  RefuseNonRegular(path);
  // QSaveFile writes through a symbolic link to its target. Unbuffered, every write reaches
  // the file at once and reports its own failure: a buffered device may lose the error of its
  // last flush and commit a short file.
  QSaveFile file(QString::fromStdString(path));
  errno = 0;
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    throw FileError(path, "cannot write the file: " + Reason(file, errno));
  }
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    errno = 0;
    const qint64 written = file.write(data, static_cast<qint64>(left));
    if (written <= 0 || file.error() != QFileDevice::NoError) {
      const std::string reason = Reason(file, errno);
      file.cancelWriting();
      throw FileError(path, "cannot write the file: " + reason);
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  // Some file systems report a full disk only when the data is flushed to it.
  errno = 0;
  if (!SyncToDisk(file.handle())) {
    const std::string reason = Reason(file, errno);
    file.cancelWriting();
    throw FileError(path, "cannot write the file: " + reason);
  }
  errno = 0;
  if (!file.commit()) throw FileError(path, "cannot save the file: " + Reason(file, errno));
}
