// String values in the user's registry (the system registry on Windows, the per-user store
// elsewhere; see platform/Registry.h).
#pragma once

#include <string>

#include "platform/Registry.h"

// The text up to, not including, its first null character.
std::string TrimAtNull(const std::string& Text);

// Creates the key when missing and sets the named value ("" for the key's default value) to the
// text as a string value. Raises an error naming the store or key when it cannot be written.
void SetRegString(RegistryRoot Root, const std::string& SubKey, const std::string& ValueName,
                  const std::string& Text);

// The value's text up to its first null character; an expandable value has its environment
// references expanded first. Default when the key or the value is not there.
std::string GetRegString(RegistryRoot Root, const std::string& SubKey, const std::string& ValueName,
                         const std::string& Default = "");
