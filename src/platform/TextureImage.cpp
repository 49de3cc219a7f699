#include "platform/TextureImage.h"

#include <QImageReader>

#include "platform/FileError.h"

QImage ReadTextureImage(const std::string& path) {
  RequireReadableFile(path);  // the picture reader says "File not found" for any reason
  QImageReader reader(QString::fromStdString(path));
  reader.setDecideFormatFromContent(true);
  QImage image = reader.read();
  if (image.isNull()) throw FileError(path, "cannot read the picture: " + reader.errorString().toStdString());
  return image;
}
