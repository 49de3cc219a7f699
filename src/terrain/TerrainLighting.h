// The light bake: light colours with ray-cast shadows written into the face vertex colours.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "engine/VectorMath.h"
#include "terrain/TerrainMesh.h"

struct LightSource {
  D3DVECTOR Position;         // point lights
  D3DVECTOR Direction;        // directional lights: the way the light travels, not normalised
  float R = 0, G = 0, B = 0;  // intensity per channel, 255 = full
  float Kind = 0;             // 1 point, 2 directional, anything else ambient

  friend bool operator==(const LightSource&, const LightSource&) = default;
};
static_assert(sizeof(LightSource) == 40);

inline constexpr float PointLight = 1, DirectionalLight = 2, AmbientLight = 0;

// Point and directional lights cast rays; ambient lights reach everything.
inline bool CastsRays(const LightSource& light) {
  return light.Kind == PointLight || light.Kind == DirectionalLight;
}

using RayQuery = int16_t (*)(const TerrainMesh&, const D3DVECTOR&, const D3DVECTOR&, D3DVECTOR&);

// Twice the largest distance between two points of the terrain: beyond it from a vertex, a ray
// toward the vertex meets no terrain.
double ClearDistance(const TerrainMesh& mesh);

// Whether the ray of a point or directional light gets to V without the terrain in between. A
// ray that starts farther than `clear` from V starts at `clear` instead, on the same line: the
// part cut off meets nothing, and in single precision a start millions of units away would
// leave the hit arithmetic no digits for the terrain's detail (and the cell walk no bounds).
bool LightReaches(const TerrainMesh& mesh, const LightSource& light, const D3DVECTOR& V, RayQuery ray,
                  double clear);

// The packed colour of a vertex of face `f`: (20 + the shares of the lights that reach it) /
// (light count + 1) per channel, rounded and limited to 0..255, packed r + 256·g + 65536·b.
// `reaches(l)` is asked for the point and directional lights only. A directional light's
// share is the cosine against the face's first normal, for all six vertices.
template <class Reaches>
uint32_t LitColour(const TerrainFace& f, std::span<const LightSource> lights, Reaches&& reaches) {
  constexpr float BaseLevel = 20;
  float r = BaseLevel, g = BaseLevel, b = BaseLevel;
  for (std::size_t l = 0; l < lights.size(); ++l) {
    const LightSource& light = lights[l];
    float share = 1;
    if (CastsRays(light) && !reaches(l)) continue;
    if (light.Kind == DirectionalLight) {
      share = -VecDot(light.Direction, f.Normal1);
      if (!(share > 0)) continue;
    }
    r = static_cast<float>(r + double(share) * light.R);
    g = static_cast<float>(g + double(share) * light.G);
    b = static_cast<float>(b + double(share) * light.B);
  }
  // Averages beyond 255, even beyond 16 bits, are limited to 255 rather than stopping the bake
  // half done; negative ones (negative intensities) to 0.
  const int divisor = static_cast<int>(lights.size()) + 1;
  auto channel = [divisor](float sum) -> uint32_t {
    const double average = double(sum) / divisor;
    if (!(average < 255)) return 255;
    return static_cast<uint32_t>(std::max<int64_t>(0, RoundHalfEven(average)));
  };
  return channel(r) + 256 * channel(g) + 65536 * channel(b);
}

// The bake as one loop over every face vertex and light, one ray each. Does nothing without
// lights. The terrain bakes through LightBake, which keeps the rays per light and gives the
// same colours; this form is the reference its tests and benchmarks measure against, with
// `ray` the cell walk or the full scan.
void BakeLighting(TerrainMesh& mesh, std::span<const LightSource> Lights, RayQuery ray);
