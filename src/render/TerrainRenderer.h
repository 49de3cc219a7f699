// Draws the terrain from one vertex buffer and its texture, following the terrain's change
// notices: a new vertex list or texture is uploaded whole, vertices changed in place only as
// far as they changed. The ground's paint layers follow theirs the same way: new layers are
// uploaded whole, weights painted in place only for the cells around the rows they changed. The
// layers' pictures are read on a worker; until one arrives its layer is drawn grey.
#pragma once

#include <QImage>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/BackgroundTask.h"
#include "platform/GraphicsDevice.h"
#include "terrain/GroundLayers.h"

class ELandScape;

class TerrainRenderer {
 public:
  explicit TerrainRenderer(GraphicsDevice& device) : device_(device) {}

  // Uploads what changed since the last call.
  void Sync(ELandScape& land);
  // Follows the ground's paint layers on `land`: what changed since the last call, and the
  // pictures that arrived since.
  void SyncGround(const ELandScape& land, const GroundLayers& layers);
  // Draws each triangle of the ground as the level export writes it, in the one layer it exports
  // in, rather than the blended layers.
  void ShowExportMaterials(bool on) { exportMaterials_ = on; }
  // Draws the terrain as last synced; nothing before it was first built.
  void Draw();

  // Whether layer pictures are still being read: a frame drawn later may differ.
  bool ReadingPictures() const { return reader_.Busy(); }
  // Waits for the pictures being read (tests); the next SyncGround uploads them.
  void WaitForPictures() { reader_.Wait(); }

  // The ground layers' device textures; null without layers.
  const GroundLayerTextures* GroundTextures() const { return groundTextures_.get(); }
  // What Draw draws: the vertex buffer (null before the terrain was built) and the texture.
  const VertexBuffer* Buffer() const { return buffer_.get(); }
  const Texture* DeviceTexture() const { return texture_.get(); }
  // The export's triangles Draw draws while showing export materials (null otherwise).
  const VertexBuffer* ExportBuffer() const { return exportBuffer_.get(); }

 private:
  void NewGround(const GroundLayers& layers);
  void WriteCells(const GroundLayers& layers, int row0, int row1);
  // Writes the pictures read since, and starts reading those still missing.
  void SyncPictures();
  void SyncExportGround(const ELandScape& land, const GroundLayers& layers);

  GraphicsDevice& device_;
  uint64_t generation_ = 0;
  std::shared_ptr<VertexBuffer> buffer_;
  uint32_t vertexCount_ = 0;
  std::shared_ptr<const TexturePicture> picture_;  // kept, so that a new picture is never taken for it
  std::shared_ptr<Texture> texture_;
  int gridSize_ = 0;

  // The layers as last uploaded: their generation and revision.
  uint64_t groundGeneration_ = 0, groundRevision_ = 0;
  std::vector<std::string> groundPictures_;  // stored paths, layer k at [k - 1]
  std::vector<bool> pictureWritten_;
  std::vector<float> tilings_;
  std::shared_ptr<GroundLayerTextures> groundTextures_;
  // Pictures read, at GroundPictureSize, by stored path; null: could not be read (drawn grey).
  std::map<std::string, QImage> readPictures_;

  bool exportMaterials_ = false;
  // The terrain or its layers changed since the export's triangles were made.
  bool exportStale_ = true;
  std::shared_ptr<VertexBuffer> exportBuffer_;
  uint32_t exportVertexCount_ = 0;

  // Last, so that it is cancelled and waited for before what its finish writes to goes.
  BackgroundTask reader_;
};
