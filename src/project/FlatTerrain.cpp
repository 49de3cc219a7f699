#include "project/FlatTerrain.h"

#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "platform/TexturePicture.h"
#include "project/Scene.h"
#include "terrain/ELandScape.h"
#include "terrain/HeightMap.h"

void BuildFlatTerrain(Scene& scene) {
  std::shared_ptr<const TexturePicture> texture;
  try {
    texture = ReadTexturePicture(ResolveStoredPath("\\blood ground.bmp"));
  } catch (const FileError&) {
    // Drawn untextured: the broken default project, which names it, was reported already.
  }
  scene.Heightmap = FlatHeightmapCanvas();
  scene.Landscape->Build(HeightsOf(scene.Heightmap), std::move(texture));
}
