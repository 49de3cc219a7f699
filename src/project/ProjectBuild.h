// Building the terrain and the objects that project records name, with errors that point at
// the project file's line as well as at the file that could not be read.
#pragma once

#include <memory>
#include <string>

#include "project/ProjectRecords.h"

class ELandScape;
class EObject;
class ObjectHost;
class TextureCache;

// Rebuilds `landscape` from the record. A FileError names `projectPath`, the record's line and
// the path that failed; the landscape then stays as it was.
void BuildTerrain(ELandScape& landscape, const TerrainRecord& record, const std::string& projectPath);

// A new object placed as the record says, announced through `host`.
std::unique_ptr<EObject> BuildObject(const ObjectRecord& record, TextureCache& textures, ObjectHost& host,
                                     const std::string& projectPath);
