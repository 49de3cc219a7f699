// The level export ("Export Level..."): the terrain's JMS file, optionally with the placed objects
// merged in, sealed in sky and with normals from the ground's shape. Without options it is the
// terrain export's file byte for byte.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "export/LevelMesh.h"

// The JMS text of `mesh`. Raises a FileError naming `path` when an object it should hold was
// left out because its model could not be read.
std::string LevelJmsText(const LevelMesh& mesh, std::string_view separator, const std::string& path);

// Builds the level (joining its objects to the ground when the options ask) and writes its text
// to `path` atomically; raises a FileError on failure and leaves no partial file.
void ExportLevelJms(const ELandScape& landscape, const GroundLayers& ground,
                    const std::vector<std::unique_ptr<EObject>>& objects, const LevelOptions& options,
                    std::string_view separator, const std::string& path);
