// The game materials of a painted ground: one per layer, and the one each terrain triangle
// exports with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "terrain/GroundLayers.h"

// The terrain's own material, layer 0's.
inline constexpr const char* TerrainMaterial = "bloodground";
inline constexpr std::size_t MaxMaterialName = 31;

// One name per layer, layer 0 first: "bloodground", then each added layer's picture file name
// without folder and extension, in lower case, every character other than a-z, 0-9 and '_'
// made '_', at most 31 characters; a name already taken gets "_2", "_3", ... (shortened to fit).
std::vector<std::string> GroundMaterialNames(const GroundLayers& layers);

// The material of every triangle of a `gridSize`-cell terrain in export order (cell row a, then
// column b, then the cell's triangles 1 and 2): the layer with the largest sum of weights over
// the triangle's three corners, the lower layer on a tie.
std::vector<int32_t> TriangleMaterials(const GroundLayers& layers, int gridSize);
