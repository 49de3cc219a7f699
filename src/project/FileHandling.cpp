/*
 * Reads and writes registry string values through the user registry. Text that is read is cut at
 * its first null, and an expandable value is expanded and then cut again.
 */
#include "project/FileHandling.h"

#include "platform/ShellPaths.h"

std::string TrimAtNull(const std::string& Text) { return Text.substr(0, Text.find('\0')); }

void SetRegString(RegistryRoot Root, const std::string& SubKey, const std::string& ValueName,
                  const std::string& Text) {
  OpenUserRegistry()->SetValue(Root, SubKey, ValueName, {RegistryValue::Type::String, Text});
}

std::string GetRegString(RegistryRoot Root, const std::string& SubKey, const std::string& ValueName,
                         const std::string& Default) {
  std::optional<RegistryValue> value = OpenUserRegistry()->GetValue(Root, SubKey, ValueName);
  if (!value) return Default;
  std::string text = TrimAtNull(value->data);
  // Expansion works on the already trimmed text, and its result is trimmed the same way.
  if (value->type == RegistryValue::Type::ExpandString) text = TrimAtNull(ExpandEnvString(text));
  return text;
}
