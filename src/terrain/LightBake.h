// The terrain's light bake, kept per light so that changing one light costs that light's rays
// and a sum. A ray from a light to a vertex depends only on the vertex's position, and every
// grid corner is shared by up to six face vertices, so rays are cast per corner.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/Progress.h"
#include "terrain/GridBlock.h"
#include "terrain/TerrainLighting.h"

class LightBake {
 public:
  // Makes the face colours of `mesh` the bake of `lights` (the colours BakeLighting gives).
  // Rays are cast only for point and directional lights whose kind and position or direction
  // no earlier call traced, or whose trace was cast on other ground; the others reuse what is
  // kept. Uses every core. Without lights the colours stay as they are. Returns the traces the
  // lights no longer use, for whoever may bring those lights back (Offer).
  LightBake Apply(TerrainMesh& mesh, std::span<const LightSource> lights);
  // The same, light by light: reports the share of the lights traced and, once cancel is
  // asked, stops within a row of a light's rays (WorkCancelled), leaving the bake and the mesh
  // as they were. The progress is asked from every core.
  LightBake Apply(TerrainMesh& mesh, std::span<const LightSource> lights, Progress& progress);
  // Adds the traces of `other` (a bake of the same terrain) to those the next Apply may reuse.
  void Offer(LightBake&& other);
  // Lights an Apply of `lights` would cast rays for (on the ground the traces were cast on).
  int FreshTraces(std::span<const LightSource> lights) const;
  // Follows a change of the heights of `changed` cells: `rowBands` holds, per row of them, a
  // band holding their heights before and after. The colours become what Apply on the changed
  // mesh would give. Rays are cast again only where they could meet the changed cells (or
  // start or end there); the colours of cells around a corner whose light changed, and of the
  // changed cells, are made again. Returns the cells recoloured. Lights other than the last
  // Apply's are baked afresh.
  CellBlock Update(TerrainMesh& mesh, std::span<const LightSource> lights, const CellBlock& changed,
                   std::span<const HeightBand> rowBands);

  // Bytes kept for the traced lights.
  std::size_t MemoryBytes() const;
  // Lights traced by the last Apply (the others were reused or cast no rays).
  int LastTraced() const { return lastTraced_; }

 private:
  struct Trace {
    LightSource light;             // the light as traced; only its kind and geometry count
    std::vector<uint8_t> reaches;  // per grid corner: 1 when the light's ray gets there
    uint64_t ground = 0;           // GroundPrint of the mesh it was cast on
  };
  // For each ray-casting light, the kept trace it reuses (cast on `ground`, when given), or none.
  std::vector<std::optional<std::size_t>> Reuse(std::span<const LightSource> lights,
                                                const uint64_t* ground) const;
  bool Traced(std::span<const LightSource> lights) const;
  void Colour(TerrainMesh& mesh, std::span<const LightSource> lights, const CellBlock& cells) const;

  // One per point or directional light of the last Apply, in order; offered ones follow.
  std::vector<Trace> traces_;
  double clear_ = 0;  // ClearDistance of the mesh the traces were cast on
  int lastTraced_ = 0;
};
