// The light bake: light colours with ray-cast shadows written into the face vertex colours.
#pragma once

#include <cstdint>
#include <span>

#include "terrain/TerrainMesh.h"

struct LightSource {
  D3DVECTOR Position;         // point lights
  D3DVECTOR Direction;        // directional lights: the way the light travels, not normalised
  float R = 0, G = 0, B = 0;  // intensity per channel, 255 = full
  float Kind = 0;             // 1 point, 2 directional, anything else ambient
};
static_assert(sizeof(LightSource) == 40);

using RayQuery = int16_t (*)(const TerrainMesh&, const D3DVECTOR&, const D3DVECTOR&, D3DVECTOR&);

// Every face vertex gets (20 + the unblocked lights' shares) / (light count + 1) per channel,
// rounded and limited to 0..255, packed r + 256·g + 65536·b. Does nothing without lights.
// `ray` decides shadows; the benchmarks pass the full scan to measure against.
void BakeLighting(TerrainMesh& mesh, std::span<const LightSource> Lights, RayQuery ray);
