// A picture read to be drawn as a texture: the file it came from and its pixels. The document
// holds these; whatever draws makes device textures of them, so reading a project needs no device.
#pragma once

#include <QImage>
#include <memory>
#include <string>

struct TexturePicture {
  std::string path;  // the full path it was read from
  QImage image;
};

// Reads the picture at `path` (format from its content). Raises a FileError naming the file when
// it cannot be read.
std::shared_ptr<const TexturePicture> ReadTexturePicture(const std::string& path);
