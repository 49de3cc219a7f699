/*
 * Chooses the user's settings store when the program is built: the system registry on Windows, and
 * the JSON store at RegistryStore's default path elsewhere.
 */
#include "platform/Registry.h"

#ifdef _WIN32
#include "platform/WindowsRegistry.h"
#else
#include "platform/RegistryStore.h"
#endif

std::unique_ptr<Registry> OpenUserRegistry() {
#ifdef _WIN32
  return std::make_unique<WindowsRegistry>();
#else
  return std::make_unique<RegistryStore>(RegistryStore::DefaultPath());
#endif
}
