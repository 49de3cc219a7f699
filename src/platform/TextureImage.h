// Reading pictures (textures, heightmaps, the program's own images): the format comes from the
// file's content, not its name. Only regular files are opened, so a FIFO or a device never
// blocks or floods the program, an uncompressed bitmap whose pixel data ends before its header
// says it should is refused rather than read with the rest black, and a PNG cut short is refused
// before its decoder sets aside the room its last chunk announces.
#pragma once

#include <QImage>
#include <string>

// The whole picture. Raises a FileError naming the file when it cannot be read as a picture.
QImage ReadTextureImage(const std::string& path);

// The same for a picture whose announced size the caller has checked: its room is set aside from
// its header before decoding, so that a picture past the picture reader's own allocation limit
// (128 MB, counted at 4 bytes a pixel whatever the format) is read, such as a 16-bit heightmap of
// 8193 × 8193; the caller's check is then the only limit.
QImage ReadCheckedPicture(const std::string& path);

// The top-left `width` × `height` pixels of the picture (fewer where it is smaller). Of a large
// picture only that corner is decoded where the format allows it (uncompressed bitmaps, JPEG),
// so a heightmap of thousands of pixels a side costs a few rows, not the whole image.
QImage ReadPictureCorner(const std::string& path, int width, int height);
