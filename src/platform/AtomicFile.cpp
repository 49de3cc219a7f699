#include "platform/AtomicFile.h"

#include <QSaveFile>

#include "platform/FileError.h"

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) {
    throw FileError(path, "cannot write the file: " + file.errorString().toStdString());
  }
  qint64 written = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  if (written != static_cast<qint64>(bytes.size())) {
    std::string reason = file.errorString().toStdString();
    file.cancelWriting();
    throw FileError(path, "cannot write the file: " + reason);
  }
  if (!file.commit()) {
    throw FileError(path, "cannot save the file: " + file.errorString().toStdString());
  }
}
