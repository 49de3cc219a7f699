// Draws a scene: the terrain, then the placed objects. It owns every device buffer and texture
// the scene needs and follows the scene's change notices, uploading only what changed; a scene
// swapped in whole (a project opened) is uploaded whole.
#pragma once

#include "platform/GraphicsDevice.h"
#include "render/ObjectBatches.h"
#include "render/TerrainRenderer.h"

class Scene;

class SceneRenderer {
 public:
  explicit SceneRenderer(GraphicsDevice& device) : terrain_(device), objects_(device) {}

  // Uploads what changed since the last call. The ground's layers drawn are `ground` when given
  // (a change previewed before it is made), else the scene's.
  void Sync(Scene& scene, const GroundLayers* ground = nullptr);
  // Syncs, then draws inside an open scene: the terrain (once built), then the objects.
  void Render(Scene& scene, const GroundLayers* ground = nullptr);

  const ObjectBatches& Objects() const { return objects_; }
  const TerrainRenderer& Terrain() const { return terrain_; }
  // "Show Export Materials": the ground as the level export writes it, each triangle in the
  // material it exports with.
  void ShowExportMaterials(bool on) { terrain_.ShowExportMaterials(on); }
  // Whether pictures are still being read: frames drawn later may differ.
  bool ReadingPictures() const { return terrain_.ReadingPictures(); }

 private:
  TerrainRenderer terrain_;
  ObjectBatches objects_;
};
