/*
 * Turns a heightmap canvas into the bytes of an export file chosen by the path's suffix: a 16-bit
 * grey PNG, a headerless little-endian 16-bit RAW with a text description beside it, or the
 * picture HeightmapFileBytes encodes. HeightmapExportFiles only builds (path, bytes) pairs and
 * refuses an unknown suffix before any encoding. ExportHeightmap hands those pairs to
 * WriteFilesAtomically.
 */
#include "terrain/HeightmapExport.h"

#include <QBuffer>
#include <QFileInfo>

#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "terrain/HeightLevels.h"
#include "terrain/HeightmapFile.h"

namespace {
std::string PngBytes(const QImage& fine, const std::string& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The PNG is encoded into memory, so a failed encode raises before any file is touched.
  if (!fine.save(&buffer, "PNG")) throw FileError(path, "cannot encode the heightmap as a 16-bit PNG");
  return bytes.toStdString();
}

// Low byte first: level 0x1234 becomes 0x34 then 0x12. Rows follow the grid's own order, 2 ×
// HeightsSize² bytes in all.
std::string RawBytes(const FineLevelGrid& levels) {
  std::string bytes;
  bytes.reserve(2 * HeightsSize * HeightsSize);
  for (const auto& row : levels) {
    for (std::uint16_t level : row) {
      bytes.push_back(static_cast<char>(level & 0xFF));
      bytes.push_back(static_cast<char>(level >> 8));
    }
  }
  return bytes;
}

// States width, height and the world heights of samples 0 and 65535, with MaxTerrainHeight
// truncated to a whole number.
std::string RawDescription() {
  return "# 16-bit unsigned samples, little-endian, row after row from the terrain's first row\n"
         "width " +
         std::to_string(HeightsSize) + "\nheight " + std::to_string(HeightsSize) +
         "\n# world units of sample 0 and of sample 65535\nlow 0\nhigh " +
         std::to_string(static_cast<int>(MaxTerrainHeight)) + "\n";
}
}  // namespace

HeightmapExportFormat HeightmapExportFormatOf(const std::string& path) {
  // The suffix is compared in lower case, so "map.R16" counts as RAW.
  const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
  if (suffix == "png") return HeightmapExportFormat::Png16;
  if (suffix == "raw" || suffix == "r16") return HeightmapExportFormat::Raw16;
  if (suffix == "bmp") return HeightmapExportFormat::Bmp8;
  throw FileError(
      path, "names no heightmap format: end it in .png (16-bit), .raw or .r16 (16-bit RAW) or .bmp (8-bit)");
}

std::string RawDescriptionPath(const std::string& rawPath) { return rawPath + ".txt"; }

std::vector<std::pair<std::string, std::string>> HeightmapExportFiles(const QImage& canvas,
                                                                      const std::string& path) {
  switch (HeightmapExportFormatOf(path)) {
    case HeightmapExportFormat::Png16:
      return {{path, PngBytes(WithFineLevels(canvas), path)}};
    case HeightmapExportFormat::Raw16:
      // A RAW export writes two files, the samples and their description, so the atomic write
      // covers both.
      return {{path, RawBytes(FineLevelsOf(canvas))}, {RawDescriptionPath(path), RawDescription()}};
    case HeightmapExportFormat::Bmp8:
      break;
  }
  // 16-bit levels rounded to the nearest 8-bit one.
  return {{path, HeightmapFileBytes(canvas.convertToFormat(QImage::Format_RGB32), path)}};
}

void ExportHeightmap(const QImage& canvas, const std::string& path) {
  WriteFilesAtomically(HeightmapExportFiles(canvas, path));
}
