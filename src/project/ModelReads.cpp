#include "project/ModelReads.h"

std::shared_ptr<const ModelRead> ModelReads::Get(const std::string& model) {
  std::shared_ptr<Entry> entry;
  {
    std::lock_guard lock(mutex_);
    std::shared_ptr<Entry>& slot = entries_[model];
    if (!slot) slot = std::make_shared<Entry>();
    entry = slot;
  }
  // Threads asking for a model being read wait for that read rather than reading it again.
  std::lock_guard reading(entry->mutex);
  if (!entry->done) {
    try {
      entry->read = std::make_shared<const ModelRead>(ReadModel(model, textures_, true));
    } catch (...) {
      entry->error = std::current_exception();
    }
    entry->done = true;
  }
  if (entry->error) std::rethrow_exception(entry->error);
  return entry->read;
}
