// The ground as the level export writes it, for "Show Export Materials": the export's own
// triangles of the terrain, whatever faces it makes, each with the layer it exports in, so the
// view shows what the export computes rather than a second copy of its rule.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/D3DTypes.h"
#include "terrain/GroundLayers.h"

class ELandScape;

struct ExportedGround {
  std::vector<LitVertex> vertices;  // three a triangle, in the export's order
  std::vector<uint8_t> layers;      // the layer of each triangle (0: the terrain's texture)
};

// The terrain's triangles of the level export with `layers`, in scene axes, with the export's
// texture coordinates and the colour the terrain has nearest each corner. Raises a FileError when
// the export would (a terrain not built, a number that is not finite).
ExportedGround ExportGround(const ELandScape& land, const GroundLayers& layers);
