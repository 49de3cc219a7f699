// The per-user registry of platforms without a system registry: one JSON file that keeps keys in
// the order they were created and each key's values in the order they were first set, so the
// rows read back exactly as a program wrote them. Key and value names ignore case, as in the
// system registry.
#pragma once

#include <string>
#include <vector>

#include "platform/Registry.h"

struct RegistryRow {
  RegistryRoot root;
  std::string key;
  std::string valueName;
  RegistryValue value;
  friend bool operator==(const RegistryRow&, const RegistryRow&) = default;
};

class RegistryStore : public Registry {
 public:
  explicit RegistryStore(std::string path) : path_(std::move(path)) {}

  // $XDG_CONFIG_HOME/qorvproto/registry.json
  static std::string DefaultPath();

  // Writes the whole store through the atomic writer; a FileError when it cannot.
  void SetValue(RegistryRoot root, const std::string& subKey, const std::string& valueName,
                const RegistryValue& value) override;
  // A FileError when the store exists but cannot be read or is damaged: it is then left as it
  // is rather than overwritten by the next write.
  std::optional<RegistryValue> GetValue(RegistryRoot root, const std::string& subKey,
                                        const std::string& valueName) const override;

  // Every value: keys in creation order, each key's values in the order they were first set.
  std::vector<RegistryRow> Rows() const;

  const std::string& Path() const { return path_; }

 private:
  std::vector<RegistryRow> Load() const;
  void Save(const std::vector<RegistryRow>& rows) const;

  std::string path_;
};
