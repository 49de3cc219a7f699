// Writing a heightmap picture to disk: a BMP file, or a 16-bit grey PNG for 16-bit levels.
#pragma once

#include <QImage>
#include <string>

// Raises a FileError naming `path` when it may not become a heightmap file: an existing file
// that is not a picture (or a folder) is never replaced, as the path may come from a project
// file that anyone could have written.
void CheckHeightmapTarget(const std::string& path);
// The bytes of `picture` as a BMP file (a PNG file for 16-bit levels); `path` names the file in the error.
std::string HeightmapFileBytes(const QImage& picture, const std::string& path);
// Both of the above, then an atomic write: a failed save leaves the old file whole.
void SaveHeightmapPicture(const QImage& picture, const std::string& path);
