/*
 * Reads a terrain's texture and heightmap by their stored paths. Each failure goes to the caller's
 * handler, and the terrain falls back to no texture or a flat canvas. The landscape is then built
 * from what was read.
 */
#include "terrain/TerrainLoad.h"

#include "platform/ProgramFolder.h"
#include "terrain/ELandScape.h"
#include "terrain/HeightMap.h"

TerrainFiles ReadTerrainFiles(const std::optional<std::string>& texture, const std::string& heightmap,
                              std::shared_ptr<const TexturePicture> keep,
                              const std::function<void(TerrainPart, const FileError&)>& failed) {
  // Without a texture path, the kept picture is returned unchanged.
  TerrainFiles files{.texture = std::move(keep)};
  if (texture) {
    try {
      files.texture = ReadTexturePicture(ResolveStoredPath(*texture));
    } catch (const FileError& e) {
      failed(TerrainPart::Texture, e);
      // A failed read drops the kept picture as well, so the terrain goes untextured.
      files.texture = nullptr;
    }
  }
  try {
    files.heightmap = ReadHeightmapCanvas(ResolveStoredPath(heightmap));
    files.heightmapRead = true;
  } catch (const FileError& e) {
    failed(TerrainPart::Heightmap, e);
    files.heightmap = FlatHeightmapCanvas();
  }
  return files;
}

TerrainFiles LoadTerrain(ELandScape& landscape, const std::optional<std::string>& texture,
                         const std::string& heightmap,
                         const std::function<void(TerrainPart, const FileError&)>& failed,
                         Progress* progress) {
  TerrainFiles files = ReadTerrainFiles(texture, heightmap, landscape.GetTexture(), failed);
  // When failed throws, the read above throws before Build, so the landscape stays as it was.
  landscape.Build(HeightsOf(files.heightmap), files.texture, progress);
  return files;
}
