#include "objects/TextureCache.h"

std::shared_ptr<const TexturePicture> TextureCache::Load(const std::string& fullPath) {
  std::weak_ptr<const TexturePicture>& entry = textures_[fullPath];
  if (std::shared_ptr<const TexturePicture> alive = entry.lock()) return alive;
  std::shared_ptr<const TexturePicture> loaded = ReadTexturePicture(fullPath);
  entry = loaded;
  return loaded;
}

std::size_t TextureCache::LiveCount() const {
  std::size_t count = 0;
  for (const auto& [path, texture] : textures_) count += texture.expired() ? 0 : 1;
  return count;
}
