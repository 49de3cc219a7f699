// The ring a ground brush shows under the cursor: a thin band of triangles at the brush's
// radius that follows the relief. The view draws it over the terrain; it is in no buffer that is
// exported or saved.
#pragma once

#include <memory>
#include <vector>

#include "platform/GraphicsDevice.h"
#include "terrain/TerrainMesh.h"

// Pieces the ring is made of, and its colour (packed as the device reads it).
inline constexpr int BrushRingSegments = 64;
inline constexpr uint32_t BrushRingColour = 0xFFE040;

// The ring's triangles around `centre`, `radius` world units out, each point on the ground
// beneath it (the nearest edge of the terrain for points beyond it) and lifted a little so that
// the ground does not hide it.
std::vector<LitVertex> BrushRingVertices(const TerrainMesh& mesh, const D3DVECTOR& centre, float radius);

// Draws rings through a vertex buffer of its own, made on the first draw with a device.
class BrushRing {
 public:
  // Draws the ring around `centre` on the ground of `mesh`, untextured, after the terrain.
  void Draw(GraphicsDevice& device, const TerrainMesh& mesh, const D3DVECTOR& centre, float radius);

 private:
  std::shared_ptr<VertexBuffer> buffer_;
  GraphicsDevice* bufferDevice_ = nullptr;
};
