/*
 * Encodes the picture as BMP in memory and hands the bytes to the atomic writer. Before that, it
 * refuses a path that holds a folder, or a file Qt cannot read as a picture.
 */
#include "builder/HeightmapFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

#include "platform/AtomicFile.h"
#include "platform/FileError.h"

namespace {
void RefuseToReplaceNonPicture(const std::string& path) {
  const QString name = QString::fromStdString(path);
  const QFileInfo info(name);
  if (!info.exists()) return;
  if (info.isDir()) {
    throw FileError(path, "is a folder, not a heightmap file; choose a file name with \"Save\"");
  }
  QImageReader reader(name);
  // The format is judged from the file's bytes, not its extension, so a non-picture named .bmp is
  // still refused.
  reader.setDecideFormatFromContent(true);
  if (!reader.canRead()) {
    throw FileError(
        path,
        "exists and is not a picture, so it was not replaced; choose another heightmap file with \"Save\"");
  }
}
}  // namespace

void SaveHeightmapPicture(const QImage& picture, const std::string& path) {
  RefuseToReplaceNonPicture(path);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "BMP")) throw FileError(path, "cannot encode the heightmap as a bitmap");
  WriteFileAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
