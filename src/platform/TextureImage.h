// Reading a texture's picture: the format comes from the file's content, not its name.
#pragma once

#include <QImage>
#include <string>

// Raises a FileError naming the file when it cannot be read as a picture.
QImage ReadTextureImage(const std::string& path);
