// The batch tool's heightmap commands: a picture or RAW file imported into a project's terrain
// (written back as Save writes it: the project and its 16-bit PNG heightmap), and the terrain's
// heightmap exported as 16-bit PNG, RAW or 8-bit BMP.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "terrain/HeightmapImport.h"

class Scene;

// A wrong option; the message says which.
class HeightmapOptionError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

struct HeightmapCliImport {
  HeightmapImportOptions options;
  std::optional<RawLayout> raw;  // --raw-size W H [--big-endian]
};

// The options after PROJECT PICTURE: "--range LOW HIGH" (16-bit levels, 0-65535), "--flip-y",
// "--flip-x", "--raw-size W H", "--big-endian", in any order.
HeightmapCliImport ParseImportHeightmapOptions(const std::vector<std::string>& options);

// Imports `picture` into the loaded `scene` of `projectPath` and writes the project and its
// heightmap, all or nothing. Returns the heightmap file written. A project on the program's own
// heightmap `shippedHeightmap` (a stored path) gets a new one beside it, named after it: the
// program's files are never written.
std::string ImportHeightmapIntoProject(Scene& scene, const std::string& projectPath,
                                       const std::string& picture, const HeightmapCliImport& import,
                                       const std::string& shippedHeightmap);
