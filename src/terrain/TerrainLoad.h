// Reading the files a terrain is made of (its texture and heightmap, by stored paths such as
// "\blood ground.bmp" and "\valley.hmp", relative to the program folder) and building the
// terrain from them. The terrain itself reads no file.
#pragma once

#include <QImage>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/FileError.h"
#include "platform/TexturePicture.h"

class ELandScape;
class Progress;

enum class TerrainPart { Texture, Heightmap };

struct TerrainFiles {
  std::shared_ptr<const TexturePicture> texture;  // null when it could not be read
  QImage heightmap;                               // the canvas (see HeightMap.h)
  bool heightmapRead = false;                     // false: flat, as the file could not be read
};

// Reads the texture (nothing: keep `keep`) and the heightmap. A file that cannot be read is
// passed to `failed`, and the terrain goes without a texture or flat; when `failed` throws, so
// does this.
TerrainFiles ReadTerrainFiles(const std::optional<std::string>& texture, const std::string& heightmap,
                              std::shared_ptr<const TexturePicture> keep,
                              const std::function<void(TerrainPart, const FileError&)>& failed);

// Reads the files and rebuilds `landscape` from them (its texture kept when `texture` is
// nothing). By default a file that cannot be read raises its FileError and leaves the terrain
// as it was. With `progress`, a shadow bake reports there and stops with WorkCancelled, leaving
// the terrain as it was, once cancel is asked. Returns what was read.
TerrainFiles LoadTerrain(
    ELandScape& landscape, const std::optional<std::string>& texture, const std::string& heightmap,
    const std::function<void(TerrainPart, const FileError&)>& failed = [](TerrainPart,
                                                                          const FileError& e) { throw e; },
    Progress* progress = nullptr);
