#include "project/ProjectBuild.h"

#include "objects/EObject.h"
#include "terrain/ELandScape.h"

namespace {
FileError InRecord(const std::string& projectPath, int line, const std::string& what,
                   const std::exception& cause) {
  return FileError(projectPath, line, "cannot load " + what + ": " + cause.what());
}
}  // namespace

void BuildTerrain(ELandScape& landscape, const TerrainRecord& record, const std::string& projectPath) {
  try {
    landscape.Init(record.texture, record.heightmap);
  } catch (const FileError& e) {
    throw InRecord(projectPath, record.line,
                   "the terrain (heightmap \"" + record.heightmap + "\", texture \"" + record.texture + "\")",
                   e);
  }
}

std::unique_ptr<EObject> BuildObject(const ObjectRecord& record, TextureCache& textures, ObjectHost& host,
                                     const std::string& projectPath) {
  auto object = std::make_unique<EObject>(textures, host);
  std::array<float, 3> dir = record.direction;
  try {
    object->Init(record.model, record.position[0], record.position[1], record.position[2], dir[0], dir[1],
                 dir[2]);
  } catch (const FileError& e) {
    throw InRecord(projectPath, record.line, "the model \"" + record.model + "\"", e);
  }
  return object;
}
