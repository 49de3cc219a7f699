/*
 * Keeps string values in the Windows registry for the Registry interface, with text crossing as
 * UTF-8 and widened or narrowed through the WideText helpers. A write creates the key under the
 * current user's Software\Classes and stores a plain or expandable string. A read queries
 * HKEY_CLASSES_ROOT twice, once for the size and once for the data. Both ignore the root argument.
 */
#ifdef _WIN32

#include "platform/WindowsRegistry.h"

#include <windows.h>

#include <stdexcept>

#include "platform/WideText.h"

namespace {
std::wstring UserClassesKey(const std::string& subKey) { return L"Software\\Classes\\" + Wide(subKey); }

std::runtime_error RegistryFailure(const std::string& subKey, const char* what, LONG code) {
  return std::runtime_error("registry key " + subKey + ": " + what + " failed (error " +
                            std::to_string(code) + ")");
}
}  // namespace

void WindowsRegistry::SetValue(RegistryRoot, const std::string& subKey, const std::string& valueName,
                               const RegistryValue& value) {
  HKEY key = nullptr;
  LONG result = RegCreateKeyExW(HKEY_CURRENT_USER, UserClassesKey(subKey).c_str(), 0, nullptr, 0,
                                KEY_SET_VALUE, nullptr, &key, nullptr);
  if (result != ERROR_SUCCESS) throw RegistryFailure(subKey, "creating the key", result);
  std::wstring data = Wide(value.data);
  DWORD type = value.type == RegistryValue::Type::ExpandString ? REG_EXPAND_SZ : REG_SZ;
  result = RegSetValueExW(key, Wide(valueName).c_str(), 0, type, reinterpret_cast<const BYTE*>(data.c_str()),
                          static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
  // The key is closed before any failure is raised, so it never stays open.
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) throw RegistryFailure(subKey, "setting a value", result);
}

std::optional<RegistryValue> WindowsRegistry::GetValue(RegistryRoot, const std::string& subKey,
                                                       const std::string& valueName) const {
  // Only the two string kinds are accepted, and RRF_NOEXPAND keeps an expandable value unexpanded
  // so that its type can be handed back to the caller.
  const DWORD flags = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
  std::wstring key = Wide(subKey), name = Wide(valueName);
  DWORD type = 0, size = 0;
  if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), name.c_str(), flags, &type, nullptr, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  // The buffer holds the measured size plus one spare character.
  std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
  if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), name.c_str(), flags, &type, data.data(), &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  data.resize(size / sizeof(wchar_t));  // still ends in the terminating null; readers cut at it
  return RegistryValue{
      type == REG_EXPAND_SZ ? RegistryValue::Type::ExpandString : RegistryValue::Type::String, Narrow(data)};
}

#endif
