/*
 * Runs the whole load into throwaway objects only to collect its problems: a local landscape, a
 * texture cache and objects that are discarded. Record parsing notes every problem into the list
 * instead of raising it, and only a file that cannot be opened at all ends the check early.
 * Terrain records are built as they are met. Objects and ground layers are gathered first and then
 * built in bulk. Every problem is finally sorted by project line.
 */
#include "project/ProjectCheck.h"

#include <algorithm>

#include "objects/EObject.h"
#include "objects/TextureCache.h"
#include "platform/ItemReader.h"
#include "platform/Progress.h"
#include "project/GroundLayerBuild.h"
#include "project/ProjectBuild.h"
#include "terrain/ELandScape.h"

std::vector<FileError> CheckProject(const std::string& path) {
  std::vector<FileError> problems;
  std::vector<ProjectRecord> records;
  try {
    ItemReader reader = ItemReader::FromFile(path);
    // Passing the list makes the read lenient: it notes each problem and keeps reading.
    records = ReadProjectRecords(reader, &problems);
  } catch (const FileError& e) {
    // A project that cannot be opened gives just that one problem.
    return {e};
  }

  NullProgress progress;
  TextureCache textures;
  ELandScape landscape;
  std::vector<const ObjectRecord*> objects;
  std::vector<const GroundLayerRecord*> layers;
  for (const ProjectRecord& record : records) {
    if (const auto* r = std::get_if<TerrainRecord>(&record)) {
      // Each terrain record rebuilds the same local landscape, in file order.
      BuildTerrain(landscape, *r, path, problems, progress);
    } else if (const auto* r = std::get_if<ObjectRecord>(&record)) {
      objects.push_back(r);
    } else if (const auto* r = std::get_if<GroundLayerRecord>(&record)) {
      layers.push_back(r);
    }
  }
  BuildGroundLayers(layers, path, problems);
  // Each model and texture is read once however many objects use it, on every core.
  BuildObjects(objects, textures, path, progress, problems);
  std::stable_sort(problems.begin(), problems.end(),
                   [](const FileError& a, const FileError& b) { return a.Line() < b.Line(); });
  return problems;
}
