#include "project/ProjectBuild.h"

#include "objects/EObject.h"
#include "terrain/ELandScape.h"

namespace {
FileError InRecord(const std::string& projectPath, int line, const std::string& what,
                   const std::exception& cause, const std::string& outcome = {}) {
  return FileError(projectPath, line, "cannot load " + what + ": " + cause.what() + outcome);
}

// Notes a problem, or raises it when the caller wants the first one to stop the load.
void Note(std::vector<FileError>* problems, FileError problem) {
  if (!problems) throw problem;
  problems->push_back(std::move(problem));
}
}  // namespace

void BuildTerrain(ELandScape& landscape, const TerrainRecord& record, const std::string& projectPath,
                  std::vector<FileError>* problems) {
  const std::string what =
      "the terrain (heightmap \"" + record.heightmap + "\", texture \"" + record.texture + "\")";
  if (!problems) {
    try {
      landscape.Init(record.texture, record.heightmap);
    } catch (const FileError& e) {
      throw InRecord(projectPath, record.line, what, e);
    }
    return;
  }
  landscape.Init(record.texture, record.heightmap, [&](ELandScape::Part part, const FileError& e) {
    Note(problems,
         InRecord(projectPath, record.line, what, e,
                  part == ELandScape::Part::Heightmap ? "; the terrain is flat until the heightmap is fixed"
                                                      : "; the terrain is drawn without a texture"));
  });
}

std::unique_ptr<EObject> BuildObject(const ObjectRecord& record, TextureCache& textures, ObjectHost& host,
                                     const std::string& projectPath, std::vector<FileError>* problems) {
  auto object = std::make_unique<EObject>(textures, host);
  std::array<float, 3> dir = record.direction;
  std::vector<FileError> textureProblems;
  try {
    object->Init(record.model, record.position[0], record.position[1], record.position[2], dir[0], dir[1],
                 dir[2], problems ? &textureProblems : nullptr);
  } catch (const FileError& e) {
    const std::string what = "the model \"" + record.model + "\"";
    if (!problems) throw InRecord(projectPath, record.line, what, e);
    Note(problems, InRecord(projectPath, record.line, what, e, "; the object is kept as a placeholder"));
    object = std::make_unique<EObject>(textures, host);
    object->InitPlaceholder(record.model, record.position[0], record.position[1], record.position[2],
                            record.direction[0], record.direction[1], record.direction[2]);
    return object;
  }
  for (const FileError& e : textureProblems) {
    Note(problems, InRecord(projectPath, record.line, "the model \"" + record.model + "\"", e,
                            "; its triangles are drawn without it"));
  }
  return object;
}
