/*
 * Guards and writes a heightmap picture file. CheckHeightmapTarget refuses a folder, or an
 * existing file whose content is not a picture, before anything is written. HeightmapFileBytes
 * encodes in memory, as PNG when the picture holds 16-bit levels and as BMP otherwise.
 * SaveHeightmapPicture runs the check, then the encode, and only then the atomic write, so a
 * refusal or a failed encode leaves the old file as it was.
 */
#include "terrain/HeightmapFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "terrain/HeightLevels.h"

void CheckHeightmapTarget(const std::string& path) {
  const QString name = QString::fromStdString(path);
  const QFileInfo info(name);
  // A path that does not exist yet may always become a heightmap.
  if (!info.exists()) return;
  if (info.isDir()) {
    throw FileError(path, "is a folder, not a heightmap file; choose a file name with \"Save\"");
  }
  QImageReader reader(name);
  // Content decides, not the extension: a picture named .txt passes, and a text file named .bmp is
  // refused.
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
  // 16-bit levels need a 16-bit grey PNG; 8-bit ones stay the bitmap they always were.
  const bool fine = HasFineLevels(picture);
  if (!picture.save(&buffer, fine ? "PNG" : "BMP")) {
    throw FileError(path, fine ? "cannot encode the heightmap as a 16-bit PNG"
                               : "cannot encode the heightmap as a bitmap");
  }
  return bytes.toStdString();
}

void SaveHeightmapPicture(const QImage& picture, const std::string& path) {
  CheckHeightmapTarget(path);
  WriteFileAtomically(path, HeightmapFileBytes(picture, path));
}
