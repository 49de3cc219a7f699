/*
 * Loads and saves project files. A load is split in three: ReadProjectText parses the text,
 * ReadProject builds the terrain, objects and ground layers aside without touching a Scene, and
 * ApplyProject moves that result into the Scene; LoadProject chains the three on one thread. A
 * save goes through ProjectFileText, which checks the paths and numbers before it writes the
 * records. WriteProject then writes the weight maps, an optional heightmap and the project text in
 * one atomic step, and afterwards removes the weight maps an earlier save left for layers that no
 * longer exist.
 */
#include "project/ProjectFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <optional>

#include "objects/EObject.h"
#include "platform/AtomicFile.h"
#include "platform/ItemReader.h"
#include "platform/ItemWriter.h"
#include "platform/ProgramFolder.h"
#include "platform/Progress.h"
#include "platform/TextFile.h"
#include "project/GroundLayerBuild.h"
#include "project/ProjectBuild.h"
#include "project/Scene.h"
#include "terrain/ELandScape.h"
#include "terrain/HeightMap.h"
#include "terrain/HeightmapFile.h"
#include "terrain/WeightMapFile.h"

namespace {
// The texture item every saved terrain record carries, whatever texture the terrain has.
constexpr const char* kTerrainTexture = "\\blood ground.bmp";

// A text that holds a double quote would be cut there when read back.
void CheckStorable(const std::string& text, const std::string& what, const std::string& path) {
  if (text.find('"') != std::string::npos) {
    throw FileError(
        path, "cannot store " + what + " " + text +
                  ": a project file cannot hold a double quote (\") in a text; rename it and save again");
  }
}

// The weight maps Save wrote for the project at `path` that a save of `layers` layers leaves
// unfilled: those the project file there names, under Save's own names, past the last layer. A
// file that cannot be read names nothing Save is sure it wrote, so nothing is removed then.
std::vector<std::string> StaleWeightMaps(const std::string& path, std::size_t layers) {
  // Most saves find no map past the last layer, and read nothing.
  std::vector<std::string> beyond;
  // Only layer numbers past the kept ones are checked: with 2 layers, k runs from 3 to
  // MaxAddedLayers. The error_code makes a failed check count as no file instead of raising.
  for (int k = static_cast<int>(layers) + 1; k <= MaxAddedLayers; ++k) {
    std::error_code absent;
    if (std::filesystem::is_regular_file(WeightMapFileFor(path, k), absent))
      beyond.push_back(WeightMapFileFor(path, k));
  }
  std::vector<std::string> stale;
  // With no candidate file, or no project file to read, nothing is removed.
  if (beyond.empty() || !std::filesystem::is_regular_file(path)) return stale;
  ProjectText saved;
  try {
    saved = ReadProjectText(path);
  } catch (const FileError&) {
    return stale;
  }
  std::size_t layer = 0;
  for (const ProjectRecord& record : saved.records) {
    const auto* ground = std::get_if<GroundLayerRecord>(&record);
    // Counts ground layer records in file order and skips the first `layers` of them, which this
    // save rewrites; with 2 layers, the third "t" record is layer 3.
    if (!ground || ++layer <= layers) continue;
    const std::string own = WeightMapFileFor(path, static_cast<int>(layer));
    // SameFileKey lets two spellings of the same file match; a layer whose weight map points
    // elsewhere is never taken.
    const bool named = SameFileKey(ResolveStoredPath(ground->weightMap)) == SameFileKey(own);
    // It must also be a file that exists, as found above.
    if (named && std::find(beyond.begin(), beyond.end(), own) != beyond.end()) stale.push_back(own);
  }
  return stale;
}

// An infinity or NaN would be written as text no reader takes back.
void CheckFinite(std::initializer_list<float> values, const std::string& what, const std::string& path) {
  // std::to_string puts the bad value in the message, such as "inf" or "nan".
  for (float v : values) {
    if (!std::isfinite(v)) {
      throw FileError(path, "cannot save " + what + ": its position or direction is not a finite number (" +
                                std::to_string(v) + "); move it back into the scene and save again");
    }
  }
}
}  // namespace

// Defaulted here, where EObject and ELandScape are complete, so the unique_ptr members can be
// destroyed and moved.
LoadedProject::LoadedProject() = default;
LoadedProject::~LoadedProject() = default;
LoadedProject::LoadedProject(LoadedProject&&) noexcept = default;
LoadedProject& LoadedProject::operator=(LoadedProject&&) noexcept = default;

ProjectText ReadProjectText(const std::string& path) {
  return ParseProjectText(ReadTextFileBytes(path, "project"), path);
}

ProjectText ParseProjectText(std::string bytes, const std::string& path) {
  ItemReader reader = ItemReader::FromBytes(std::move(bytes), path);
  // Without a problem list the read is strict: the first problem is raised and no records are
  // returned.
  ProjectText text{ReadProjectRecords(reader)};
  // Kept so that a save writes the text back in the same encoding (ApplyProject stores it in
  // Project.Encoding).
  text.encoding = reader.Encoding();
  return text;
}

LoadedProject ReadProject(const ProjectText& text, const std::string& path,
                          std::unique_ptr<ELandScape> terrain, TextureCache& textures, Progress& progress) {
  const std::vector<ProjectRecord>& records = text.records;
  // Checked before any work, so a load cancelled at once builds nothing.
  progress.StopIfCancelled();

  LoadedProject loaded;
  loaded.encoding = text.encoding;
  std::vector<const ObjectRecord*> objects;
  std::vector<const TerrainRecord*> terrains;
  std::vector<const GroundLayerRecord*> layers;
  // Sorts records by kind: a later name, camera or shadows record replaces an earlier one, while
  // lights accumulate in file order.
  for (const ProjectRecord& record : records) {
    if (const auto* r = std::get_if<TerrainRecord>(&record)) {
      terrains.push_back(r);
    } else if (const auto* r = std::get_if<ObjectRecord>(&record)) {
      objects.push_back(r);
    } else if (const auto* r = std::get_if<NameRecord>(&record)) {
      loaded.name = r->name;
    } else if (const auto* r = std::get_if<CameraRecord>(&record)) {
      loaded.camera = *r;
    } else if (const auto* r = std::get_if<LightRecord>(&record)) {
      loaded.lights.push_back(r->light);
    } else if (const auto* r = std::get_if<ShadowsRecord>(&record)) {
      loaded.useShadows = r->on;
    } else if (const auto* r = std::get_if<GroundLayerRecord>(&record)) {
      layers.push_back(r);
    }
  }
  progress.SetText("Loading...Objects");
  // The objects are most of the work; the terrain and its shadows follow.
  ProgressSpan objectsPart(progress, 0, 0.95), terrainPart(progress, 0.95, 1);
  loaded.objects = BuildObjects(objects, textures, path, objectsPart, loaded.problems);

  // The terrain comes last: objects never depend on it. Each terrain record rebuilds it and
  // has its own share of the terrain's part, so that the progress only goes forward.
  for (std::size_t k = 0; k < terrains.size(); ++k) {
    progress.StopIfCancelled();
    // The current texture is kept for a record naming "[null]", as a rebuild in place would.
    if (!loaded.landscape) {
      // The successor is taken only by the first terrain record. With no terrain record, landscape
      // stays null, and ApplyProject reads that as keeping the scene's terrain.
      loaded.landscape = std::move(terrain);
      // Set before the first build, once every light has been gathered above, so the build uses
      // the file's lights and shadow choice.
      loaded.landscape->SetLightingForRebuild(loaded.lights, loaded.useShadows);
      progress.SetText(loaded.useShadows ? "Loading...Shadows" : "Loading...Terrain");
    }
    const double count = static_cast<double>(terrains.size());
    // Record k of n gets k/n to (k+1)/n of the terrain part; with 2 records, that is 0.95 to 0.975
    // and then 0.975 to 1 overall.
    ProgressSpan recordPart(terrainPart, k / count, (k + 1) / count);
    const TerrainFiles read =
        BuildTerrain(*loaded.landscape, *terrains[k], path, loaded.problems, recordPart);
    // The last terrain record's heightmap is the one kept.
    loaded.heightFile = terrains[k]->heightmap;
    loaded.heightmap = read.heightmap;
    loaded.heightmapRead = read.heightmapRead;
  }
  loaded.ground = BuildGroundLayers(layers, path, loaded.problems);
  std::stable_sort(loaded.problems.begin(), loaded.problems.end(),
                   [](const FileError& a, const FileError& b) { return a.Line() < b.Line(); });
  progress.SetFraction(1);
  return loaded;
}

std::vector<FileError> ApplyProject(Scene& scene, LoadedProject loaded) {
  // Taken before the landscape is moved out below.
  const bool keptTerrain = !loaded.landscape;
  if (loaded.landscape) {
    scene.Landscape = std::move(loaded.landscape);
    scene.Project.ProjectHeightFile = loaded.heightFile;
    scene.Heightmap = std::move(loaded.heightmap);
    // Empty when the heightmap was read; otherwise it holds the path that failed, which
    // HeightmapNeedsWrite compares against.
    scene.Project.UnreadHeightmap = loaded.heightmapRead ? std::string() : loaded.heightFile;
  }
  // Objects and ground layers are always replaced, by empty lists when the file has none.
  scene.Objects = std::move(loaded.objects);
  scene.Ground = std::move(loaded.ground);
  scene.Project.Encoding = loaded.encoding;
  if (loaded.name) {
    scene.Project.CurrentProjectName = *loaded.name;
    scene.Project.Named = true;
  }
  if (loaded.camera) {
    const auto& v = loaded.camera->values;
    // The camera values are ordered position 0 to 2, direction 3 to 5, view height 6.
    scene.Camera.CamPos = {v[0], v[1], v[2]};
    scene.Camera.CamDir = {v[3], v[4], v[5]};
    scene.Camera.ViewHeight = v[6];
  }
  // Like the objects, the lights are always the file's. A terrain the file kept is relit last.
  if (keptTerrain) scene.Landscape->SetLighting(std::move(loaded.lights), loaded.useShadows);
  return std::move(loaded.problems);
}

std::vector<FileError> LoadProject(Scene& scene, const std::string& path) {
  NullProgress progress;
  // The scene changes only inside ApplyProject, after ReadProject has returned, so a raised
  // FileError leaves the scene as it was.
  return ApplyProject(scene, ReadProject(ReadProjectText(path), path, scene.Landscape->Successor(),
                                         scene.Textures(), progress));
}

std::string ProjectFileText(const Scene& scene, const std::string& projectName, const std::string& path) {
  // Every check runs before a record is written, so a failure yields no text at all.
  CheckStorable(scene.Project.ProjectHeightFile, "the heightmap path", path);
  CheckStorable(projectName, "the project name", path);
  const CameraState& camera = scene.Camera;
  CheckFinite({camera.CamPos.x, camera.CamPos.y, camera.CamPos.z, camera.CamDir.x, camera.CamDir.y,
               camera.CamDir.z, camera.ViewHeight},
              "the camera", path);
  ItemWriter out;
  WriteProjectRecord(out, TerrainRecord{0, scene.Project.ProjectHeightFile, kTerrainTexture});
  for (std::size_t k = 0; k < scene.Ground.size(); ++k) {
    const GroundLayer& layer = scene.Ground[k];
    // Layers are numbered from 1 in weight map names, the same numbering StaleWeightMaps counts
    // with.
    const std::string weightMap = StoredPathFor(WeightMapFileFor(path, static_cast<int>(k) + 1));
    CheckStorable(layer.texture, "the ground layer's picture path", path);
    CheckStorable(weightMap, "the weight map path", path);
    WriteProjectRecord(out, GroundLayerRecord{0, layer.texture, weightMap, layer.tiling});
  }
  for (std::size_t k = 0; k < scene.Objects.size(); ++k) {
    const auto& object = scene.Objects[k];
    CheckStorable(object->ModelPath(), "the model path", path);
    const D3DVECTOR at = object->Position(), towards = object->Direction();
    CheckFinite({at.x, at.y, at.z, towards.x, towards.y, towards.z},
                "object " + std::to_string(k + 1) + " (" + object->Name() + ")", path);
    WriteObjectRecord(out, *object);
  }
  // Shadows is written only when on, because a file without that record loads with shadows off.
  for (const LightSource& light : scene.Landscape->Lights()) WriteProjectRecord(out, LightRecord{0, light});
  if (scene.Landscape->UseShadows()) WriteProjectRecord(out, ShadowsRecord{0, true});
  WriteProjectRecord(out, NameRecord{0, projectName});
  WriteProjectRecord(out, CameraRecord{0,
                                       {camera.CamPos.x, camera.CamPos.y, camera.CamPos.z, camera.CamDir.x,
                                        camera.CamDir.y, camera.CamDir.z, camera.ViewHeight}});
  return EncodeText(out.Contents(), scene.Project.Encoding);
}

bool HeightmapNeedsWrite(const Scene& scene) {
  const std::string& stored = scene.Project.ProjectHeightFile;
  // No path to write to, or no heightmap to write.
  if (stored.empty() || scene.Heightmap.isNull()) return false;
  // A heightmap that failed to read and is still the flat canvas it gave is left alone, so the
  // unreadable file is not replaced by a flat one.
  if (stored == scene.Project.UnreadHeightmap && scene.Heightmap == FlatHeightmapCanvas()) return false;
  try {
    // Compares the file's pixels with the scene's heightmap.
    return ReadHeightmapCanvas(ResolveStoredPath(stored)) != scene.Heightmap;
  } catch (const FileError&) {
    return true;  // gone or broken: the document's heightmap takes its place
  }
}

void WriteProject(const Scene& scene, const std::string& projectName, const std::string& path,
                  const std::string& heightmapFile) {
  std::vector<std::pair<std::string, std::string>> files;
  for (std::size_t k = 0; k < scene.Ground.size(); ++k)
    files.emplace_back(WeightMapFileFor(path, static_cast<int>(k) + 1),
                       WeightMapPng(scene.Ground[k].weights));
  if (!heightmapFile.empty()) {
    // Checked before anything is gathered or written.
    CheckHeightmapTarget(heightmapFile);
    files.emplace_back(heightmapFile, HeightmapFileBytes(scene.Heightmap, heightmapFile));
  }
  // Built last: a FileError from its checks comes before WriteFilesAtomically, so no file is
  // touched.
  files.emplace_back(path, ProjectFileText(scene, projectName, path));
  // Found before the write, because it reads the old project file at `path`, which the write
  // replaces.
  std::vector<std::string> stale = StaleWeightMaps(path, scene.Ground.size());
  // A file this save writes is never removed, even when it was also found stale.
  std::erase_if(stale, [&](const std::string& file) {
    return std::any_of(files.begin(), files.end(),
                       [&](const auto& written) { return SameFileKey(written.first) == SameFileKey(file); });
  });
  WriteFilesAtomically(files);
  // Only once the project no longer names them. One that cannot be removed stays behind, named
  // by nothing: the save itself is whole.
  for (const std::string& file : stale) {
    std::error_code ignored;
    // A failed removal is ignored; the save has already succeeded.
    std::filesystem::remove(file, ignored);
  }
}
