#include "project/ProjectCheck.h"

#include <algorithm>

#include "objects/EObject.h"
#include "objects/TextureCache.h"
#include "platform/ItemReader.h"
#include "project/ProjectBuild.h"
#include "terrain/ELandScape.h"

std::vector<FileError> CheckProject(const std::string& path) {
  std::vector<FileError> problems;
  std::vector<ProjectRecord> records;
  try {
    ItemReader reader = ItemReader::FromFile(path);
    records = ReadProjectRecords(reader, &problems);
  } catch (const FileError& e) {
    return {e};
  }

  NullTerrainHost terrainHost;
  NullObjectHost objectHost;
  TextureCache textures;
  ELandScape landscape(terrainHost);
  // The objects stay until the end, so each texture is read once however many use it.
  std::vector<std::unique_ptr<EObject>> objects;
  for (const ProjectRecord& record : records) {
    if (const auto* r = std::get_if<TerrainRecord>(&record)) {
      BuildTerrain(landscape, *r, path, &problems);
    } else if (const auto* r = std::get_if<ObjectRecord>(&record)) {
      objects.push_back(BuildObject(*r, textures, objectHost, path, &problems));
    }
  }
  std::stable_sort(problems.begin(), problems.end(),
                   [](const FileError& a, const FileError& b) { return a.Line() < b.Line(); });
  return problems;
}
