// Building the terrain and the objects that project records name, with errors that point at
// the project file's line as well as at the file that could not be read.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "project/ProjectRecords.h"

class ELandScape;
class EObject;
class ModelReads;
class Progress;
class TextureCache;

// Problems name `projectPath`, the record's line and the file that failed. Without `problems`
// the first one raises a FileError and nothing is built; with it, each is noted there and the
// rest is built: what opening a project does, so that nothing the project holds is lost.

// Rebuilds `landscape` from the record; noted problems leave it without a texture or flat.
void BuildTerrain(ELandScape& landscape, const TerrainRecord& record, const std::string& projectPath,
                  std::vector<FileError>* problems = nullptr);

// A new object placed as the record says. With `problems`, a model that cannot be read gives a
// placeholder (EObject::InitPlaceholder) and an unreadable texture leaves its triangles
// untextured.
std::unique_ptr<EObject> BuildObject(const ObjectRecord& record, TextureCache& textures,
                                     const std::string& projectPath,
                                     std::vector<FileError>* problems = nullptr);
// The same, with `problems`, for many records: each model is read once through `models`, whose
// texture cache the object keeps. Safe to call from several threads at once.
std::unique_ptr<EObject> BuildObject(const ObjectRecord& record, ModelReads& models, TextureCache& textures,
                                     const std::string& projectPath, std::vector<FileError>& problems);

// BuildObject with problems for every record, on every core, each model read once; the objects
// in the records' order, their problems appended to `problems` in that order. Reports the share
// of the objects built as a fraction up to `upTo`, and stops with WorkCancelled once cancel is
// asked.
std::vector<std::unique_ptr<EObject>> BuildObjects(const std::vector<const ObjectRecord*>& records,
                                                   TextureCache& textures, const std::string& projectPath,
                                                   Progress& progress, double upTo,
                                                   std::vector<FileError>& problems);
