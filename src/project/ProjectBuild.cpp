/*
 * Turns parsed project records into a terrain and placed objects, and turns each read failure into
 * a FileError that names the project file and the record's line, then goes on building the rest.
 * BuildTerrain gives LoadTerrain a callback that notes a heightmap or texture failure together
 * with how the terrain looks afterwards. BuildObjects runs BuildObject for every record through
 * ParallelFor, and all tasks share one ModelReads. Each task writes only its own slot of the
 * objects and problem lists. The problem lists are joined in record order after the loop, so the
 * result does not depend on which task finished first.
 */
#include "project/ProjectBuild.h"

#include <atomic>
#include <iterator>

#include "objects/EObject.h"
#include "platform/ParallelFor.h"
#include "platform/Progress.h"
#include "project/ModelReads.h"
#include "terrain/ELandScape.h"
#include "terrain/TerrainLoad.h"

namespace {
// Objects are reported in steps of this many, so that progress costs nothing next to the work.
constexpr int kProgressStep = 64;

// Builds "cannot load <what>: <reason><outcome>" at the record's line; for example, what "the
// model \"a.x\"" with the placeholder outcome gives "cannot load the model "a.x": <reason>; the
// object is kept as a placeholder".
FileError InRecord(const std::string& projectPath, int line, const std::string& what,
                   const std::exception& cause, const std::string& outcome = {}) {
  return FileError(projectPath, line, "cannot load " + what + ": " + cause.what() + outcome);
}

}  // namespace

TerrainFiles BuildTerrain(ELandScape& landscape, const TerrainRecord& record, const std::string& projectPath,
                          std::vector<FileError>& problems, Progress& progress) {
  // Names both files, because the same callback reports a failure of either one.
  const std::string what =
      "the terrain (heightmap \"" + record.heightmap + "\", texture \"" + record.texture + "\")";
  // "[null]" keeps the texture the terrain has.
  const std::optional<std::string> texture =
      record.texture == "[null]" ? std::nullopt : std::optional<std::string>(record.texture);
  // The callback picks the outcome by part: a heightmap failure leaves the terrain flat, and any
  // other part leaves it untextured.
  return LoadTerrain(
      landscape, texture, record.heightmap,
      [&](TerrainPart part, const FileError& e) {
        problems.push_back(InRecord(projectPath, record.line, what, e,
                                    part == TerrainPart::Heightmap
                                        ? "; the terrain is flat until the heightmap is fixed"
                                        : "; the terrain is drawn without a texture"));
      },
      &progress);
}

namespace {
// A model that cannot be read gives a placeholder (EObject::InitPlaceholder); an unreadable
// texture leaves its triangles untextured.
std::unique_ptr<EObject> BuildObject(const ObjectRecord& record, ModelReads& models, TextureCache& textures,
                                     const std::string& projectPath, std::vector<FileError>& problems) {
  const std::string what = "the model \"" + record.model + "\"";
  // Created before the model is read, so both the failure path and the success path return this
  // one object.
  auto object = std::make_unique<EObject>(textures);
  std::shared_ptr<const ModelRead> model;
  try {
    // Get raises FileError for an unreadable model; the catch notes it and keeps the object as a
    // placeholder at the record's position and direction.
    model = models.Get(record.model);
  } catch (const FileError& e) {
    problems.push_back(InRecord(projectPath, record.line, what, e, "; the object is kept as a placeholder"));
    object->InitPlaceholder(record.model, record.position[0], record.position[1], record.position[2],
                            record.direction[0], record.direction[1], record.direction[2]);
    return object;
  }
  // A model that was read can still carry texture failures; each is noted and the object is built
  // anyway.
  for (const FileError& e : model->textureProblems) {
    problems.push_back(InRecord(projectPath, record.line, what, e, "; its triangles are drawn without it"));
  }
  object->InitFrom(std::move(model), record.model, record.position[0], record.position[1], record.position[2],
                   record.direction[0], record.direction[2]);
  return object;
}
}  // namespace

std::vector<std::unique_ptr<EObject>> BuildObjects(const std::vector<const ObjectRecord*>& records,
                                                   TextureCache& textures, const std::string& projectPath,
                                                   Progress& progress, std::vector<FileError>& problems) {
  const int count = static_cast<int>(records.size());
  // Both lists are sized to the records up front, so index k is written only by task k and no
  // locking is needed.
  std::vector<std::unique_ptr<EObject>> objects(records.size());
  std::vector<std::vector<FileError>> noted(records.size());
  ModelReads models(textures);
  std::atomic<int> done{0};
  // Every task checks for cancel first; once it is asked, WorkCancelled leaves the loop and the
  // partly built objects are dropped.
  ParallelFor(count, [&](int k) {
    progress.StopIfCancelled();
    objects[k] = BuildObject(*records[k], models, textures, projectPath, noted[k]);
    // done is atomic, so each finished count is seen once; with 200 objects, progress is set at
    // 64, 128 and 192 (0.32, 0.64, 0.96), and the last 8 objects report nothing here.
    if (const int finished = ++done; finished % kProgressStep == 0)
      progress.SetFraction(double(finished) / count);
  });
  // Joining the lists in index order keeps the problems in the records' order.
  for (std::vector<FileError>& each : noted)
    std::move(each.begin(), each.end(), std::back_inserter(problems));
  return objects;
}
