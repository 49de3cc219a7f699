/*
 * Writes the canvas to the stored heightmap path, resolved against the program folder. Rebuilds
 * the landscape from that same stored path, keeping its texture.
 */
#include "builder/ProjectHeightmap.h"

#include "builder/HeightmapFile.h"
#include "builder/TerrainBuilderHost.h"
#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "terrain/ELandScape.h"

void WriteProjectHeightmap(const QImage& canvas, const TerrainBuilderHost& host) {
  const std::string stored = host.ProjectHeightFile();
  // An empty stored path is refused before any path is resolved or written.
  if (stored.empty()) {
    throw FileError("(no heightmap file)",
                    "the project names no heightmap file yet; choose one with \"Save\"");
  }
  SaveHeightmapPicture(canvas, ResolveStoredPath(stored));
}

void RebuildFromProjectHeightmap(TerrainBuilderHost& host) {
  host.Landscape().Init(ELandScape::KeepTexture, host.ProjectHeightFile());
}
