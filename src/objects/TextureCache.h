// Texture pictures shared between scene objects: models naming the same image file share one
// picture, and whatever draws them one device texture. Entries are held weakly, so a picture goes
// when the last object using it goes. Objects built on several threads at once may share it.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/TexturePicture.h"

class TextureCache {
 public:
  // The picture of the image file at `fullPath`, read on first use. Raises a FileError naming
  // the file when it cannot be read.
  std::shared_ptr<const TexturePicture> Load(const std::string& fullPath);

  // Number of pictures alive in the cache.
  std::size_t LiveCount() const;

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::string, std::weak_ptr<const TexturePicture>> textures_;
};
