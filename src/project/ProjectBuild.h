// Building the terrain and the objects that project records name, with errors that point at
// the project file's line as well as at the file that could not be read.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "project/ProjectRecords.h"
#include "terrain/TerrainLoad.h"

class ELandScape;
class EObject;
class Progress;
class TextureCache;

// Problems name `projectPath`, the record's line and the file that failed. Each is noted in
// `problems` and the rest is built, so that nothing the project holds is lost.

// Rebuilds `landscape` from the record; noted problems leave it without a texture or flat. A
// shadow bake reports on `progress` and stops with WorkCancelled once cancel is asked. Returns
// what was read.
TerrainFiles BuildTerrain(ELandScape& landscape, const TerrainRecord& record, const std::string& projectPath,
                          std::vector<FileError>& problems, Progress& progress);

// New objects placed as the records say, on every core, each model read once; the objects in the
// records' order, their problems appended to `problems` in that order. A model that cannot be
// read gives a placeholder (EObject::InitPlaceholder); an unreadable texture leaves its triangles
// untextured. Reports the share of the objects built, and stops with WorkCancelled once cancel is
// asked.
std::vector<std::unique_ptr<EObject>> BuildObjects(const std::vector<const ObjectRecord*>& records,
                                                   TextureCache& textures, const std::string& projectPath,
                                                   Progress& progress, std::vector<FileError>& problems);
