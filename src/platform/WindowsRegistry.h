// The system registry behind the Registry interface (Windows only).
#pragma once

#ifdef _WIN32

#include "platform/Registry.h"

// Writes go to the user's own classes (HKEY_CURRENT_USER\Software\Classes), which need no
// administrator rights; reads see the merged classes view, so an association made for the whole
// machine is seen too.
class WindowsRegistry : public Registry {
 public:
  void SetValue(RegistryRoot root, const std::string& subKey, const std::string& valueName,
                const RegistryValue& value) override;
  std::optional<RegistryValue> GetValue(RegistryRoot root, const std::string& subKey,
                                        const std::string& valueName) const override;
};

#endif
