#include "project/ProjectCheck.h"

#include <algorithm>

#include "objects/EObject.h"
#include "objects/TextureCache.h"
#include "platform/ItemReader.h"
#include "project/ProjectBuild.h"
#include "terrain/ELandScape.h"

std::vector<FileError> CheckProject(const std::string& path, GraphicsDevice& device) {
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
  TextureCache textures(device);
  ELandScape landscape(device, terrainHost);
  for (const ProjectRecord& record : records) {
    try {
      if (const auto* r = std::get_if<TerrainRecord>(&record)) {
        BuildTerrain(landscape, *r, path);
      } else if (const auto* r = std::get_if<ObjectRecord>(&record)) {
        BuildObject(*r, textures, objectHost, path);
      }
    } catch (const FileError& e) {
      problems.push_back(e);
    }
  }
  std::stable_sort(problems.begin(), problems.end(),
                   [](const FileError& a, const FileError& b) { return a.Line() < b.Line(); });
  return problems;
}
