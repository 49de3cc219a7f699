#include "objects/TextureCache.h"

std::shared_ptr<const TexturePicture> TextureCache::Load(const std::string& fullPath) {
  {
    std::lock_guard lock(mutex_);
    if (std::shared_ptr<const TexturePicture> alive = textures_[fullPath].lock()) return alive;
  }
  // Read without the lock, so that threads reading different pictures do not wait for each
  // other; of two threads reading the same picture, the first to finish is kept.
  std::shared_ptr<const TexturePicture> loaded = ReadTexturePicture(fullPath);
  std::lock_guard lock(mutex_);
  std::weak_ptr<const TexturePicture>& entry = textures_[fullPath];
  if (std::shared_ptr<const TexturePicture> alive = entry.lock()) return alive;
  entry = loaded;
  return loaded;
}

std::size_t TextureCache::LiveCount() const {
  std::lock_guard lock(mutex_);
  std::size_t count = 0;
  for (const auto& [path, texture] : textures_) count += texture.expired() ? 0 : 1;
  return count;
}
