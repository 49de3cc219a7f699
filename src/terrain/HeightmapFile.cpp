#include "terrain/HeightmapFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

#include "platform/AtomicFile.h"
#include "platform/FileError.h"

void CheckHeightmapTarget(const std::string& path) {
  const QString name = QString::fromStdString(path);
  const QFileInfo info(name);
  if (!info.exists()) return;
  if (info.isDir()) {
    throw FileError(path, "is a folder, not a heightmap file; choose a file name with \"Save\"");
  }
  QImageReader reader(name);
  reader.setDecideFormatFromContent(true);
  if (!reader.canRead()) {
    throw FileError(
        path,
        "exists and is not a picture, so it was not replaced; choose another heightmap file with \"Save\"");
  }
}

std::string HeightmapFileBytes(const QImage& picture, const std::string& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "BMP")) throw FileError(path, "cannot encode the heightmap as a bitmap");
  return bytes.toStdString();
}

void SaveHeightmapPicture(const QImage& picture, const std::string& path) {
  CheckHeightmapTarget(path);
  WriteFileAtomically(path, HeightmapFileBytes(picture, path));
}
