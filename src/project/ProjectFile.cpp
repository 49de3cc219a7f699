#include "project/ProjectFile.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "objects/EObject.h"
#include "platform/AtomicFile.h"
#include "platform/ItemReader.h"
#include "platform/ItemWriter.h"
#include "platform/TextFile.h"
#include "project/ProjectBuild.h"
#include "project/ProjectHost.h"
#include "project/Scene.h"
#include "terrain/ELandScape.h"

namespace {
constexpr const char* kTerrainTexture = "\\blood ground.bmp";

// Passes the banner and event pumping on, but keeps the object names until the load has
// succeeded, so a failed load leaves the window's object list alone.
class DeferredNames : public ObjectHost {
 public:
  explicit DeferredNames(ProjectHost& host) : host_(host) {}
  void SetLoadingText(const std::string& text) override { host_.SetLoadingText(text); }
  void AppendObjectName(const std::string& name) override { names_.push_back(name); }
  void PumpEvents() override { host_.PumpEvents(); }
  const std::vector<std::string>& Names() const { return names_; }

 private:
  ProjectHost& host_;
  std::vector<std::string> names_;
};

// Everything a load replaces, built aside.
struct LoadedProject {
  std::unique_ptr<ELandScape> landscape;  // null without an "m" record
  std::string heightFile;
  std::vector<std::unique_ptr<EObject>> objects;
  std::optional<std::string> name;
  std::optional<CameraRecord> camera;
  std::vector<LightSource> lights;
  bool useShadows = false;
};

// A text that holds a double quote would be cut there when read back.
void CheckStorable(const std::string& text, const std::string& what, const std::string& path) {
  if (text.find('"') != std::string::npos) {
    throw FileError(
        path, "cannot store " + what + " " + text +
                  ": a project file cannot hold a double quote (\") in a text; rename it and save again");
  }
}

// An infinity or NaN would be written as text no reader takes back.
void CheckFinite(std::initializer_list<float> values, const std::string& what, const std::string& path) {
  for (float v : values) {
    if (!std::isfinite(v)) {
      throw FileError(path, "cannot save " + what + ": its position or direction is not a finite number (" +
                                std::to_string(v) + "); move it back into the scene and save again");
    }
  }
}
}  // namespace

std::vector<FileError> LoadProject(Scene& scene, const std::string& path, ProjectHost& host) {
  ItemReader reader = ItemReader::FromFile(path);
  std::vector<ProjectRecord> records = ReadProjectRecords(reader);

  std::vector<FileError> problems;
  LoadedProject loaded;
  DeferredNames names(host);
  for (const ProjectRecord& record : records) {
    if (const auto* r = std::get_if<ObjectRecord>(&record)) {
      host.SetLoadingText("Loading...Objects");
      host.PumpEvents();
      loaded.objects.push_back(BuildObject(*r, scene.Textures(), names, path, &problems));
    } else if (const auto* r = std::get_if<NameRecord>(&record)) {
      loaded.name = r->name;
    } else if (const auto* r = std::get_if<CameraRecord>(&record)) {
      loaded.camera = *r;
    } else if (const auto* r = std::get_if<LightRecord>(&record)) {
      loaded.lights.push_back(r->light);
    } else if (const auto* r = std::get_if<ShadowsRecord>(&record)) {
      loaded.useShadows = r->on;
    }
  }
  // The terrain comes last: objects never depend on it, and its rebuild shows the new
  // heightmap in the minimap, which must not happen for a load that then fails.
  for (const ProjectRecord& record : records) {
    if (const auto* r = std::get_if<TerrainRecord>(&record)) {
      // The current texture is kept for a record naming "[null]", as a rebuild in place would.
      if (!loaded.landscape) {
        loaded.landscape = scene.Landscape->Successor();
        loaded.landscape->SetLightingForRebuild(loaded.lights, loaded.useShadows);
      }
      BuildTerrain(*loaded.landscape, *r, path, &problems);
      loaded.heightFile = r->heightmap;
    }
  }

  // Nothing below can fail.
  const bool keptTerrain = !loaded.landscape;
  if (loaded.landscape) {
    scene.Landscape = std::move(loaded.landscape);
    scene.Project.ProjectHeightFile = loaded.heightFile;
  }
  scene.Objects = std::move(loaded.objects);
  scene.Project.Encoding = reader.Encoding();
  host.ClearObjectList();
  for (const std::string& name : names.Names()) host.AppendObjectName(name);
  if (loaded.name) {
    scene.Project.CurrentProjectName = *loaded.name;
    scene.Project.Named = true;
  }
  if (loaded.camera) {
    const auto& v = loaded.camera->values;
    scene.Camera.CamPos = {v[0], v[1], v[2]};
    scene.Camera.CamDir = {v[3], v[4], v[5]};
    scene.Camera.ViewHeight = v[6];
  }
  // Like the objects, the lights are always the file's. A terrain the file kept is relit last.
  if (keptTerrain) scene.Landscape->SetLighting(std::move(loaded.lights), loaded.useShadows);
  std::stable_sort(problems.begin(), problems.end(),
                   [](const FileError& a, const FileError& b) { return a.Line() < b.Line(); });
  return problems;
}

void CheckProjectText(const std::string& path) {
  ItemReader reader = ItemReader::FromFile(path);
  ReadProjectRecords(reader);
}

std::string ProjectFileText(const Scene& scene, const std::string& projectName, const std::string& path) {
  CheckStorable(scene.Project.ProjectHeightFile, "the heightmap path", path);
  CheckStorable(projectName, "the project name", path);
  const CameraState& camera = scene.Camera;
  CheckFinite({camera.CamPos.x, camera.CamPos.y, camera.CamPos.z, camera.CamDir.x, camera.CamDir.y,
               camera.CamDir.z, camera.ViewHeight},
              "the camera", path);
  ItemWriter out;
  out.Text("m").Text(scene.Project.ProjectHeightFile).Text(kTerrainTexture).EndRecord();
  for (std::size_t k = 0; k < scene.Objects.size(); ++k) {
    const auto& object = scene.Objects[k];
    CheckStorable(object->ObjFile, "the model path", path);
    CheckFinite({object->xcoor, object->ycoor, object->zcoor, object->xdir, object->ydir, object->zdir},
                "object " + std::to_string(k + 1) + " (" + object->ObjName + ")", path);
    out.Text("o").Text(object->ObjFile);
    out.Number(object->xcoor).Number(object->ycoor).Number(object->zcoor);
    out.Number(object->xdir).Number(object->ydir).Number(object->zdir).EndRecord();
  }
  for (const LightSource& l : scene.Landscape->Lights()) {
    out.Text("l").Number(l.Kind).Number(l.Position.x).Number(l.Position.y).Number(l.Position.z);
    out.Number(l.Direction.x).Number(l.Direction.y).Number(l.Direction.z);
    out.Number(l.R).Number(l.G).Number(l.B).EndRecord();
  }
  if (scene.Landscape->UseShadows()) out.Text("s").Number(1).EndRecord();
  out.Text("a").Text(projectName).EndRecord();
  out.Text("c").Number(camera.CamPos.x).Number(camera.CamPos.y).Number(camera.CamPos.z);
  out.Number(camera.CamDir.x).Number(camera.CamDir.y).Number(camera.CamDir.z).Number(camera.ViewHeight);
  out.EndRecord();
  return EncodeText(out.Contents(), scene.Project.Encoding);
}

void WriteProject(const Scene& scene, const std::string& projectName, const std::string& path) {
  WriteFileAtomically(path, ProjectFileText(scene, projectName, path));
}
