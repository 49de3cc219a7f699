#include "render/SceneRenderer.h"

#include "project/Scene.h"

void SceneRenderer::Sync(Scene& scene) {
  terrain_.Sync(*scene.Landscape);
  terrain_.SyncGround(scene.Ground);
  objects_.Sync(scene.Objects);
}

void SceneRenderer::Render(Scene& scene) {
  Sync(scene);
  terrain_.Draw();
  objects_.Draw();
}
