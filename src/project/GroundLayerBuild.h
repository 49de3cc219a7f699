// Building the ground's paint layers from "t" records.
#pragma once

#include <string>
#include <vector>

#include "platform/FileError.h"
#include "project/ProjectRecords.h"
#include "terrain/GroundLayers.h"

// The layers the records name, in their order. Nothing stops the load; each problem is noted in
// `problems` naming `projectPath` and the record's line: a weight map that cannot be read gives
// weight 0, a picture that cannot be read leaves the layer (drawn grey), a tiling that is not a
// positive number is taken as 1, and records past MaxAddedLayers are left out. Where the maps
// read hold more than 255 at a sample, the layers there are scaled down together to fit.
GroundLayers BuildGroundLayers(const std::vector<const GroundLayerRecord*>& records,
                               const std::string& projectPath, std::vector<FileError>& problems);

// The full path of added layer `layer`'s weight map for the project saved at `projectPath`:
// beside it, named after it ("valley.qorv" -> "valley_layer1.png").
std::string WeightMapFileFor(const std::string& projectPath, int layer);
