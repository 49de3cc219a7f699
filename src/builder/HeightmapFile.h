// Writing the painted heightmap to disk.
#pragma once

#include <QImage>
#include <string>

// Writes `picture` as a BMP file at `path` through the atomic writer, so a failed save leaves
// the old file whole. An existing file that is not a picture (or a folder) is never replaced:
// the path may come from a project file that anyone could have written. Raises a FileError
// naming the file.
void SaveHeightmapPicture(const QImage& picture, const std::string& path);
