/*
 * Syncs the terrain's vertices, then its ground layers (the preview or the scene's), then the
 * objects; Render draws only after syncing.
 */
#include "render/SceneRenderer.h"

#include "project/Scene.h"

void SceneRenderer::Sync(Scene& scene, const GroundLayers* ground) {
  terrain_.Sync(*scene.Landscape);
  terrain_.SyncGround(*scene.Landscape, ground ? *ground : scene.Ground);
  objects_.Sync(scene.Objects);
}

void SceneRenderer::Render(Scene& scene, const GroundLayers* ground) {
  Sync(scene, ground);
  terrain_.Draw();
  objects_.Draw();
}
