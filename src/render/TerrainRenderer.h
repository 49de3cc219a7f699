// Draws the terrain from one vertex buffer and its texture, following the terrain's change
// notices: a new vertex list or texture is uploaded whole, vertices changed in place only as
// far as they changed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/GraphicsDevice.h"
#include "terrain/GroundLayers.h"

class ELandScape;

class TerrainRenderer {
 public:
  explicit TerrainRenderer(GraphicsDevice& device) : device_(device) {}

  // Uploads what changed since the last call.
  void Sync(ELandScape& land);
  // Follows the ground's paint layers: new pictures (another list of them) are uploaded whole,
  // changed weights only for the rows that changed.
  void SyncGround(const GroundLayers& layers);
  // Draws each triangle in the one material it exports with, rather than the blended layers.
  void ShowExportMaterials(bool on) { exportMaterials_ = on; }
  // Draws the terrain as last synced; nothing before it was first built.
  void Draw();

  // The ground layers' device textures; null without layers.
  const GroundLayerTextures* GroundTextures() const { return groundTextures_.get(); }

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
  int gridSize_ = 0;
  GroundLayers ground_;  // as last uploaded
  std::vector<std::string> groundPictures_;
  std::vector<float> tilings_;
  std::shared_ptr<GroundLayerTextures> groundTextures_;
  bool exportMaterials_ = false;
};
