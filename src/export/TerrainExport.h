// Exports of the terrain: the JMS model ("JMS .1") and the plain triangle list ("Terrain Model").
#pragma once

#include <string>
#include <string_view>

#include "terrain/GroundLayers.h"

class ELandScape;

// The JMS text: every face a, then every face b, then slots 1 to 6, one vertex each; the first
// texture line is the vertex's V, the second its U. With ground `layers`, one material per layer
// (GroundMaterialNames) and each triangle's own (TriangleMaterials). Raises a FileError naming
// `path` when the terrain has not been built.
std::string TerrainJmsText(const ELandScape& landscape, std::string_view separator, const std::string& path,
                           const GroundLayers& layers = {});

// One line per face of slot 1, 2 and 3's x, y, z (y is the height), nine numbers joined by commas.
std::string TerrainTriangleListText(const ELandScape& landscape, const std::string& path);

// Write the texts above to `path` atomically: a failed export leaves no partial file and any
// earlier file whole. Raise a FileError on failure.
void ExportTerrainJms(const ELandScape& landscape, std::string_view separator, const std::string& path,
                      const GroundLayers& layers = {});
void ExportTerrainTriangles(const ELandScape& landscape, const std::string& path);
