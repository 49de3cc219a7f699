/*
 * Decides by file extension whether a model must be imported before it is placed.
 */
#include "import/ImportFormats.h"

#include <algorithm>
#include <filesystem>

bool NeedsImport(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The comparison ignores case, so "Rock.VTR" is placed as it is, while a path without an
  // extension needs an import.
  return extension != ".vtr";
}
