/*
 * Pairs a picture's path with its pixels, read whole and shared read-only.
 */
#include "platform/TexturePicture.h"

#include "platform/TextureImage.h"

std::shared_ptr<const TexturePicture> ReadTexturePicture(const std::string& path) {
  return std::make_shared<const TexturePicture>(TexturePicture{path, ReadTextureImage(path)});
}
