// Writes generated files into the output folder under their stored names ("\brushes\hill.bmp").
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class Output {
 public:
  explicit Output(QString folder) : folder_(std::move(folder)) {}

  // Saves a 24-bit Windows bitmap.
  void Bitmap(const QString& stored, const QImage& image) const;
  void Bytes(const QString& stored, const QByteArray& bytes) const;
  // Saves a PNG with its alpha channel (the desktop's icons).
  void Png(const QString& stored, const QImage& image) const;

 private:
  QString PathOf(const QString& stored) const;
  QString folder_;
};
