// The project file (".qorv"): records of comma-separated items, each ended by CR LF.
//   "m", heightmap path, texture path          the terrain
//   "o", model path, x, y, z, dirx, diry, dirz  one placed object (any number, in table order)
//   "l", kind, x, y, z, dirx, diry, dirz, r, g, b  one terrain light (any number, in list order)
//   "s", 1                                      "Use Shadows" is on (written only then)
//   "a", name                                   the project's display name
//   "c", CamPos x, y, z, CamDir x, y, z, ViewHeight
// Keys are written in lower case and read without regard to case; unknown items are skipped one
// by one. Stored paths are relative to the program folder and begin with a backslash.
#pragma once

#include <QImage>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileError.h"
#include "platform/TextFile.h"
#include "project/ProjectRecords.h"
#include "terrain/GroundLayers.h"
#include "terrain/TerrainLighting.h"

class ELandScape;
class EObject;
class Progress;
class Scene;
class TextureCache;

// Everything a load replaces, read and built aside.
struct LoadedProject {
  LoadedProject();
  ~LoadedProject();
  LoadedProject(LoadedProject&&) noexcept;
  LoadedProject& operator=(LoadedProject&&) noexcept;

  std::unique_ptr<ELandScape> landscape;  // null without an "m" record
  std::string heightFile;
  QImage heightmap;  // what the terrain was built from
  bool heightmapRead = false;
  std::vector<std::unique_ptr<EObject>> objects;  // in the file's order
  std::optional<std::string> name;
  std::optional<CameraRecord> camera;
  std::vector<LightSource> lights;
  bool useShadows = false;
  GroundLayers ground;  // the "t" records' layers
  TextEncoding encoding = TextEncoding::Utf8;
  std::vector<FileError> problems;  // in line order
};

// A project file's own text, read and parsed: its records in file order and how it was encoded.
struct ProjectText {
  std::vector<ProjectRecord> records;
  TextEncoding encoding = TextEncoding::Utf8;
};

// Reads and parses the project's own text at `path` (a full path), building nothing. A text that
// cannot be read raises a FileError ("file:line: message").
ProjectText ReadProjectText(const std::string& path);
// The same for the file's `bytes`, read from `path` already.
ProjectText ParseProjectText(std::string bytes, const std::string& path);

// Builds everything the project `text`, read from `path`, names aside; changes no scene, so it
// may run on a worker thread while the scene is drawn. `terrain` is the scene's terrain's
// Successor (taken on the scene's thread), used when the file has an "m" record; `textures` is
// the scene's texture cache. Models are read in parallel, each model file once; the objects keep
// the file's order. A model, texture or heightmap the project names that cannot be read does not
// stop the load: the object becomes a placeholder (listed as "<file> (missing)", saved back
// unchanged), the terrain is drawn without its texture or flat (its heightmap path kept for
// Save). Those problems are kept in line order, each "project:line: cannot load ...: reason".
// Reports on `progress` and stops with WorkCancelled at its next step once cancel is asked.
LoadedProject ReadProject(const ProjectText& text, const std::string& path,
                          std::unique_ptr<ELandScape> terrain, TextureCache& textures, Progress& progress);

// Swaps what ReadProject built into `scene`, on the scene's thread; cannot fail. Returns the
// load's problems; show them all in one message.
// An "a" record sets the name and marks the project named (Project.Named).
// A file without an "m", "a" or "c" record keeps the scene's terrain, name or camera; the
// objects, the terrain's lights and "Use Shadows" are always those of the file. ProjectFile is
// left to the caller.
std::vector<FileError> ApplyProject(Scene& scene, LoadedProject loaded);

// ReadProjectText, ReadProject and ApplyProject on the calling thread: a project whose own text
// cannot be read raises its FileError and leaves `scene` as it was.
std::vector<FileError> LoadProject(Scene& scene, const std::string& path);

// The bytes Save writes for `scene` under the name `projectName`; each ground layer's "t" record
// follows the "m" record and names its weight map beside `path`. The texture item is always
// "\blood ground.bmp". A stored text holding a double quote could not be read back whole, so it
// raises a FileError naming `path` instead.
std::string ProjectFileText(const Scene& scene, const std::string& projectName, const std::string& path);

// Whether Save must write the heightmap too: the file the project names does not hold the
// scene's heightmap (the terrain was changed, or another program changed or removed the file).
// A heightmap that could not be read when the project was opened is left alone while the
// terrain is still the flat one it gave.
bool HeightmapNeedsWrite(const Scene& scene);

// Save: writes ProjectFileText to `path`, each ground layer's weight map beside it
// (WeightMapFileFor) and, given `heightmapFile` (a full path), the scene's heightmap there as a
// bitmap, as one: when any cannot be written (FileError) all files are as they were. Then the
// weight maps an earlier Save to `path` wrote for layers the scene no longer has are removed
// (only those the replaced project file named under their WeightMapFileFor names).
void WriteProject(const Scene& scene, const std::string& projectName, const std::string& path,
                  const std::string& heightmapFile = {});
