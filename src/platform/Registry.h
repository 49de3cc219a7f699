// The settings store that file associations are written to: keys below a root, each holding
// named text values ("" names a key's default value). On Windows this is the system registry;
// elsewhere a per-user store (RegistryStore) keeps the same keys, values and order, and the
// desktop learns the association from the files of DesktopAssociation.h.
#pragma once

#include <memory>
#include <optional>
#include <string>

enum class RegistryRoot {
  ClassesRoot,  // file types and program identifiers
};

struct RegistryValue {
  enum class Type { String, ExpandString };  // ExpandString may hold %NAME% references
  Type type = Type::String;
  std::string data;  // UTF-8; may hold null characters as stored
  friend bool operator==(const RegistryValue&, const RegistryValue&) = default;
};

class Registry {
 public:
  virtual ~Registry() = default;

  // Creates the key (and the keys above it) when missing and sets the value. Raises an error
  // naming the key when the store cannot be written.
  virtual void SetValue(RegistryRoot root, const std::string& subKey, const std::string& valueName,
                        const RegistryValue& value) = 0;
  // The value, or nothing when the key or the value is not there.
  virtual std::optional<RegistryValue> GetValue(RegistryRoot root, const std::string& subKey,
                                                const std::string& valueName) const = 0;
};

// The current user's registry: on Windows the system registry (the user's own classes, so no
// administrator rights are needed); elsewhere the per-user store in the XDG config folder.
std::unique_ptr<Registry> OpenUserRegistry();
