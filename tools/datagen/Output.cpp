/*
 * Each writer maps a stored backslash path to a file under the output folder through PathOf, which
 * also creates any missing parent folders. Any failure throws std::runtime_error naming the path.
 */
#include "datagen/Output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

QString Output::PathOf(const QString& stored) const {
  QString relative = stored;
  relative.replace('\\', '/');
  // The folder is joined by plain concatenation. Stored names start with a backslash, so
  // "\models\crate.bmp" becomes folder_ + "/models/crate.bmp".
  const QString path = folder_ + relative;
  if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    throw std::runtime_error("cannot create the folder of " + path.toStdString());
  return path;
}

void Output::Bitmap(const QString& stored, const QImage& image) const {
  const QString path = PathOf(stored);
  // Converting to RGB888 drops any alpha, so the bitmap is written at 24 bits.
  if (!image.convertToFormat(QImage::Format_RGB888).save(path, "BMP"))
    throw std::runtime_error("cannot write " + path.toStdString());
}

void Output::Bytes(const QString& stored, const QByteArray& bytes) const {
  const QString path = PathOf(stored);
  QFile file(path);
  // A short write counts as a failure, just as a failed open does.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    throw std::runtime_error("cannot write " + path.toStdString());
}

void Output::Png(const QString& stored, const QImage& image) const {
  const QString path = PathOf(stored);
  if (!image.save(path, "PNG")) throw std::runtime_error("cannot write " + path.toStdString());
}
