// The models a project names, each read once however many objects place it: a project placing
// one model ten thousand times opens its file once. Objects may be built from it on several
// threads at once.
#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "objects/EObject.h"

class TextureCache;

class ModelReads {
 public:
  // The cache must outlive this.
  explicit ModelReads(TextureCache& textures) : textures_(textures) {}

  // The read of the model at stored path `model`, its texture problems noted in the read.
  // Raises the FileError reading it raised, every time it is asked for.
  std::shared_ptr<const ModelRead> Get(const std::string& model);

 private:
  struct Entry {
    std::mutex mutex;  // held while the model is read
    bool done = false;
    std::shared_ptr<const ModelRead> read;
    std::exception_ptr error;
  };

  TextureCache& textures_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::shared_ptr<Entry>> entries_;
};
