// Writing the terrain's heightmap for other programs: a 16-bit grey PNG, a RAW file of 16-bit
// little-endian samples with a small text file beside it saying its size and height range, or
// the 8-bit bitmap the editor has always written. The format comes from the file name.
#pragma once

#include <QImage>
#include <string>
#include <utility>
#include <vector>

enum class HeightmapExportFormat { Png16, Raw16, Bmp8 };

// The format a name asks for (".png", ".raw" or ".r16", ".bmp"); raises a FileError naming
// `path` for any other.
HeightmapExportFormat HeightmapExportFormatOf(const std::string& path);

// The file beside a RAW export that describes it.
std::string RawDescriptionPath(const std::string& rawPath);

// The files (path, bytes) an export of `canvas` to `path` writes.
std::vector<std::pair<std::string, std::string>> HeightmapExportFiles(const QImage& canvas,
                                                                      const std::string& path);

// Writes them, all or none.
void ExportHeightmap(const QImage& canvas, const std::string& path);
