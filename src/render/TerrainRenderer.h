// Draws the terrain from one vertex buffer and its texture, following the terrain's change
// notices: a new vertex list or texture is uploaded whole, vertices changed in place only as
// far as they changed.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/GraphicsDevice.h"

class ELandScape;

class TerrainRenderer {
 public:
  explicit TerrainRenderer(GraphicsDevice& device) : device_(device) {}

  // Uploads what changed since the last call.
  void Sync(ELandScape& land);
  // Draws the terrain as last synced; nothing before it was first built.
  void Draw();

  // What Draw draws: the vertex buffer (null before the terrain was built) and the texture.
  const VertexBuffer* Buffer() const { return buffer_.get(); }
  const Texture* DeviceTexture() const { return texture_.get(); }

 private:
  GraphicsDevice& device_;
  uint64_t generation_ = 0;
  std::shared_ptr<VertexBuffer> buffer_;
  uint32_t vertexCount_ = 0;
  std::shared_ptr<const TexturePicture> picture_;  // kept, so that a new picture is never taken for it
  std::shared_ptr<Texture> texture_;
};
