// The terrain's light bake, kept per light so that changing one light costs that light's rays
// and a sum. A ray from a light to a vertex depends only on the vertex's position, and every
// grid corner is shared by up to six face vertices, so rays are cast per corner.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "terrain/TerrainLighting.h"

class LightBake {
 public:
  // Makes the face colours of `mesh` the bake of `lights` (the colours BakeLighting gives).
  // Rays are cast only for point and directional lights whose kind and position or direction
  // no earlier call traced; the others reuse what is kept. Uses every core. A bake is tied to
  // the mesh it first baked: use a new one when the mesh is rebuilt. Without lights the
  // colours stay as they are.
  void Apply(TerrainMesh& mesh, std::span<const LightSource> lights);

  // Bytes kept for the traced lights.
  std::size_t MemoryBytes() const;
  // Lights traced by the last Apply (the others were reused or cast no rays).
  int LastTraced() const { return lastTraced_; }

 private:
  struct Trace {
    LightSource light;             // the light as traced; only its kind and geometry count
    std::vector<uint8_t> reaches;  // per grid corner: 1 when the light's ray gets there
  };
  std::vector<Trace> traces_;  // one per point or directional light of the last Apply, in order
  int lastTraced_ = 0;
};
