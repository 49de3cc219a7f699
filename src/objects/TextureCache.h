// Textures shared between scene objects: models naming the same image file use one texture.
// Entries are held weakly, so a texture goes when the last object using it goes.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/GraphicsDevice.h"

class TextureCache {
 public:
  explicit TextureCache(GraphicsDevice& device) : device_(&device) {}

  // The texture of the image file at `fullPath`, loaded on first use. Raises a FileError naming
  // the file when it cannot be read.
  std::shared_ptr<Texture> Load(const std::string& fullPath);

  // Number of textures alive in the cache.
  std::size_t LiveCount() const;

  GraphicsDevice& Device() const { return *device_; }

 private:
  GraphicsDevice* device_;
  std::unordered_map<std::string, std::weak_ptr<Texture>> textures_;
};
