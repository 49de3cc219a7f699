#include "app/document/Editor.h"

#include <QFileInfo>
#include <algorithm>
#include <utility>

#include "app/document/ChangeGroundCommand.h"
#include "app/document/ChangeHeightmapCommand.h"
#include "app/document/DocumentView.h"
#include "app/document/EditorLights.h"
#include "app/document/ExportCommands.h"
#include "export/LevelJoin.h"
#include "app/document/ObjectPlacementCommands.h"
#include "app/document/ProjectCommands.h"
#include "app/document/RecoveryStore.h"
#include "import/ImportFormats.h"
#include "platform/BackgroundTask.h"
#include "platform/Dialogs.h"
#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "platform/Progress.h"
#include "project/ProjectFile.h"
#include "project/Scene.h"
#include "terrain/ELandScape.h"
#include "terrain/HeightLevels.h"
#include "terrain/HeightMap.h"
#include "terrain/HeightmapFile.h"
#include "terrain/WeightMapFile.h"

namespace {
constexpr const char* NoSelection = "No object selected";
constexpr const char* BusyText = "Wait for the work under way to end, or press Cancel";
constexpr const char* UnnamedProject = "[null]";

// Start-up's own reading, on the window's thread: what it does shows in the banner at once.
class BannerProgress final : public Progress {
 public:
  explicit BannerProgress(std::function<void(const std::string&)> show) : show_(std::move(show)) {}
  void SetText(const std::string& text) override {
    if (text != shown_) show_(shown_ = text);
  }
  void SetFraction(double) override {}
  bool CancelAsked() const override { return false; }

 private:
  std::function<void(const std::string&)> show_;
  std::string shown_;
};

// The view as the engine's start-up sees it: its texts go through the editor, which keeps the
// last one.
class StartupHost final : public EngineHost {
 public:
  StartupHost(EngineHost& view, std::function<void(const std::string&)> show)
      : view_(view), show_(std::move(show)) {}
  void SetLoadingText(const std::string& text) override { show_(text); }
  GraphicsDevice* CreateDevice() override { return view_.CreateDevice(); }

 private:
  EngineHost& view_;
  std::function<void(const std::string&)> show_;
};
}  // namespace

Editor::Editor(DocumentView& view, Dialogs& dialogs, EditorOptions options)
    : view_(view),
      dialogs_(dialogs),
      options_(options),
      lights_(std::make_unique<EditorLights>(*this, dialogs)),
      recovery_(std::make_unique<RecoveryStore>()),
      work_(std::make_unique<BackgroundTask>()) {
  connect(&history_, &QUndoStack::cleanChanged, this, &Editor::captionChanged);
  connect(&history_, &QUndoStack::indexChanged, this, &Editor::ScheduleRecovery);
  recoveryTimer_.setSingleShot(true);
  connect(&recoveryTimer_, &QTimer::timeout, this, &Editor::WriteRecovery);
}

Editor::~Editor() {
  // Work still running reads the scene's textures: it stops before anything goes.
  work_.reset();
  // Clearing the history below tells nobody: the window showing it is going too.
  disconnect(&history_, nullptr, this, nullptr);
  // Commands hold objects: they go before the scene.
  history_.clear();
  exports_.reset();
  commands_.reset();
  scene_.reset();
}

// ---- Start-up ----

void Editor::Start(const DeviceMaker& makeDevice) {
  SetLoadingText("Loading...QORV");
  CameraState camera;
  const auto show = [this](const std::string& text) { SetLoadingText(text); };
  StartupHost engineHost(view_, show);
  if (makeDevice) makeDevice(engineHost, camera);
  scene_ = std::make_unique<Scene>();
  scene_->Camera = camera;
  commands_ = std::make_unique<ProjectCommands>(*scene_, dialogs_, static_cast<ProjectHost&>(*this));
  exports_ = std::make_unique<ExportCommands>(dialogs_);
  // The banner tells of the default project's objects as they load; without any it goes back
  // to its welcome.
  const std::string welcome = banner_;
  BannerProgress banner(show);
  commands_->LoadDefaultProject(banner);
  SetLoadingText(scene_->ObjectCount() > 0 ? "File Open Complete" : welcome);
  shippedHeightmap_ = scene_->Project.ProjectHeightFile;
  DocumentReplaced();
}

// ---- The document ----

bool Editor::Open() { return OpenProject(""); }

bool Editor::OpenProject(const std::string& path, bool askAboutChanges) {
  if (Busy()) return false;
  EndGestures();
  if (askAboutChanges && !MaySetAsideChanges()) return false;
  // The changes go only once there is a project to open that can be read.
  const std::string chosen = path.empty() ? commands_->AskProjectToOpen() : path;
  if (chosen.empty()) return false;
  // Read on this thread, so that a text that cannot be read is refused at once and the wizard
  // that asked stays; the worker builds from what was read.
  std::optional<ProjectText> read = commands_->Readable(chosen);
  if (!read) return false;
  commands_->OpenStarted(chosen);
  // The changes, and the history with them, stay until the chosen project is in hand, so that a
  // cancelled or failed open leaves them as they were.
  return StartLoad(chosen, std::move(*read), {},
                   [this, chosen](LoadedProject loaded) { FinishOpen(chosen, std::move(loaded)); });
}

bool Editor::StartLoad(const std::string& path, ProjectText read, const std::string& heightmap,
                       std::function<void(LoadedProject)> finish) {
  // What the worker takes from the scene is taken here, on the scene's thread.
  auto terrain = std::make_shared<std::unique_ptr<ELandScape>>(scene_->Landscape->Successor());
  auto text = std::make_shared<const ProjectText>(std::move(read));
  TextureCache& textures = scene_->Textures();
  return work_->Start(
      "Loading...Objects",
      [path, text, terrain, heightmap, &textures, finish](Progress& progress) -> BackgroundTask::Finish {
        auto loaded = std::make_shared<LoadedProject>(
            ReadProject(*text, path, std::move(*terrain), textures, progress));
        if (!heightmap.empty() && loaded->landscape) {
          // The heights of a recovery copy replace those of the file the project names.
          loaded->heightmap = ReadHeightmapCanvas(heightmap);
          loaded->heightmapRead = true;
          loaded->landscape->Build(HeightsOf(loaded->heightmap), loaded->landscape->GetTexture(), &progress);
        }
        return [loaded, finish] { finish(std::move(*loaded)); };
      },
      [this](std::exception_ptr error) { OpenFailed(error); });
}

void Editor::FinishOpen(const std::string& path, LoadedProject loaded) {
  commands_->OpenFinished(path, std::move(loaded));
  SetLoadingText("File Open Complete");
  DocumentReplaced();
  Remember(scene_->Project.ProjectFile);
}

bool Editor::Busy() const { return work_ && work_->Busy(); }

void Editor::CancelWork() {
  if (!Busy()) return;
  work_->Cancel();
  SetLoadingText("Cancelled: the project is as it was");
}

bool Editor::WaitForWork() { return work_->Wait(); }

void Editor::OpenFailed(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const FileError& e) {
    commands_->OpenFailed(e);
  } catch (const std::exception& e) {
    // Out of memory, say: said as a project that cannot be read is.
    commands_->OpenFailed(FileError(commands_->OpenFileName(), e.what()));
  }
}

bool Editor::OpenRecent(const std::string& path) {
  if (!QFileInfo(QString::fromStdString(path)).isFile()) {
    dialogs_.MessageBox(path + " no longer exists; it was removed from the recent projects.", AppTitle);
    try {
      recent_.Remove(path);
    } catch (const FileError& e) {
      dialogs_.MessageBox(e.what(), AppTitle);
    }
    return false;
  }
  return OpenProject(path);
}

void Editor::Remember(const std::string& projectFile) {
  try {
    recent_.Add(projectFile);
  } catch (const FileError& e) {
    // The project is open (or saved) all the same; only the list is behind.
    dialogs_.MessageBox(std::string(e.what()) + "\n\nThe list of recent projects was not updated.", AppTitle);
  }
}

void Editor::DocumentReplaced() {
  history_.clear();
  forcedModified_ = false;
  if (gestures_) gestures_->DropGestures();
  groundPreview_.reset();
  chosen_ = nullptr;
  choice_.clear();
  recoveryTimer_.stop();
  recovery_->Clear();
  view_.ShowMinimap(scene_->Heightmap);
  emit objectsChanged();
  emit captionChanged();
}

bool Editor::Save() {
  if (RefusedWhileBusy()) return false;
  EndGestures();
  if (!commands_->Save()) return false;
  Saved();
  return true;
}

bool Editor::SaveAs() {
  if (RefusedWhileBusy()) return false;
  EndGestures();
  if (!commands_->SaveAs()) return false;
  Saved();
  return true;
}

void Editor::Saved() {
  history_.setClean();
  forcedModified_ = false;
  recoveryTimer_.stop();
  recovery_->Clear();
  Remember(scene_->Project.ProjectFile);
  emit captionChanged();
}

bool Editor::MaySetAsideChanges() {
  EndGestures();
  if (!Started() || !IsModified()) return true;
  switch (
      dialogs_.Choose("Save changes to " + DocumentName() + "?", AppTitle, {"Save", "Discard", "Cancel"})) {
    case 0:
      return Save();
    case 1:
      return true;
    default:
      return false;
  }
}

bool Editor::IsModified() const { return forcedModified_ || !history_.isClean(); }

QString Editor::Caption() const {
  if (!Started() || !scene_->Project.Named) return QStringLiteral("Qorvane - Unsaved Project[*]");
  return QString::fromStdString(scene_->Project.CurrentProjectName) + "[*] - " + AppTitle;
}

std::string Editor::DocumentName() const {
  const ProjectState& project = scene_->Project;
  if (project.CurrentProjectName != UnnamedProject) return project.CurrentProjectName;
  if (!project.ProjectFile.empty())
    return QFileInfo(QString::fromStdString(project.ProjectFile)).fileName().toStdString();
  return "Unsaved Project";
}

void Editor::EndCleanly() {
  recoveryTimer_.stop();
  recovery_->Clear();
}

// ---- History ----

void Editor::Undo() { Step(true); }

void Editor::Redo() { Step(false); }

void Editor::Step(bool undo) {
  if (RefusedWhileBusy()) return;
  EndGestures();
  if (undo ? !history_.canUndo() : !history_.canRedo()) return;
  const int at = undo ? history_.index() - 1 : history_.index();
  auto* command = static_cast<EditorCommand*>(const_cast<QUndoCommand*>(history_.command(at)));
  const QString text = command->text();
  undo ? history_.undo() : history_.redo();
  if (outcome_.failed) {
    // Nothing changed: the history goes back to where it was, without running the step again.
    command->SkipNext();
    undo ? history_.redo() : history_.undo();
    outcome_.message = (undo ? "Undo " : "Redo ") + text.toStdString() +
                       " failed: " + outcome_.message.value_or("unknown cause") +
                       "\n\nThe project is as it was.";
  }
  AfterStep(command->ChangesObjectTable(), command->ChangesHeightmap());
}

bool Editor::RefusedWhileBusy() {
  if (!Busy()) return false;
  SetLoadingText(BusyText);
  return true;
}

bool Editor::Push(std::unique_ptr<EditorCommand> command) {
  if (RefusedWhileBusy()) return false;
  const bool table = command->ChangesObjectTable(), heightmap = command->ChangesHeightmap();
  history_.push(command.release());
  const bool failed = outcome_.failed;
  AfterStep(table, heightmap);
  return !failed;
}

void Editor::AfterStep(bool objectTable, bool heightmap) {
  if (objectTable) {
    NoteChoiceLeft();
    emit objectsChanged();
  }
  if (heightmap) {
    view_.ShowMinimap(scene_->Heightmap);
    emit heightmapChanged(scene_->Heightmap);
  }
  outcome_.failed = false;
  if (outcome_.message) {
    const std::string message = *outcome_.message;
    outcome_.message.reset();
    dialogs_.MessageBox(message, AppTitle);
  }
}

// ---- Objects ----

void Editor::AddObject() {
  if (Busy()) return;
  if (const std::optional<std::string> path = AskModelFile("Vantor - Open")) AddObjectFrom(*path);
}

std::optional<std::string> Editor::AskModelFile(const std::string& title) {
  std::string path = dialogs_.OpenFile({title, kAddObjectFilter, {}, {}});
  if (path.empty()) return std::nullopt;
  if (!NeedsImport(path)) return path;
  return view_.ImportModel(path);
}

void Editor::AddObjectFrom(const std::string& path) {
  if (Busy()) return;
  EndGestures();
  // Stored relative to the program folder; a file elsewhere gets "..\" parts and still names it.
  const std::string stored = StoredPathFor(path);
  const std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
  // Placed where the camera is now, however it flies while the model is read.
  const CameraState& camera = scene_->Camera;
  const float x = camera.CamPos.x, y = camera.CamPos.y + camera.ViewHeight, z = camera.CamPos.z;
  const D3DVECTOR heading = camera.CamDir;
  TextureCache& textures = scene_->Textures();
  work_->Start(
      "Opening \"" + name + "\"",
      [this, stored, x, y, z, heading, &textures](Progress& progress) -> BackgroundTask::Finish {
        // Cancel stops the read itself: a large model takes seconds.
        auto model = std::make_shared<const ModelRead>(ReadModel(stored, textures, false, &progress));
        auto object = std::make_shared<std::unique_ptr<EObject>>(std::make_unique<EObject>(textures));
        (*object)->InitFrom(std::move(model), stored, x, y, z, heading.x, heading.z);
        progress.SetFraction(1);
        progress.StopIfCancelled();
        return [this, object] { FinishAddObject(std::move(*object)); };
      },
      [this, name](std::exception_ptr error) { AddObjectFailed(name, error); });
}

void Editor::FinishAddObject(std::unique_ptr<EObject> object) {
  // Placing a model levels the view.
  scene_->Camera.CamDir.y = 0;
  std::vector<std::unique_ptr<EObject>> added;
  added.push_back(std::move(object));
  if (Push(std::make_unique<AddObjectsCommand>("Add Object", *scene_, std::move(added), outcome_))) {
    SetLoadingText("File Open Complete");
  }
}

void Editor::AddObjectFailed(const std::string& name, std::exception_ptr error) {
  SetLoadingText("Could not open \"" + name + "\"");
  std::string reason;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    reason = e.what();
  }
  dialogs_.MessageBox(
      reason + "\n\nThe model was not added. Choose a model file (.vtr) whose " + "textures lie beside it.",
      "Vantor - Open");
}

int Editor::ChosenRow() const {
  if (!scene_ || !chosen_) return -1;
  const auto& objects = scene_->Objects;
  const auto at =
      std::find_if(objects.begin(), objects.end(), [this](const auto& o) { return o.get() == chosen_; });
  return at == objects.end() ? -1 : static_cast<int>(at - objects.begin());
}

void Editor::ChooseObject(int row) {
  EndGestures();
  EObject* object = row >= 0 && row < scene_->ObjectCount() ? &scene_->Object(row + 1) : nullptr;
  SetChoice(object ? std::vector<EObject*>{object} : std::vector<EObject*>{}, object);
}

std::vector<std::string> Editor::ObjectNames() const {
  std::vector<std::string> names;
  for (const auto& object : scene_->Objects) names.push_back(object->Name());
  return names;
}

void Editor::MoveChosen(int sx, int sy, int sz, double step) {
  EndGestures();
  if (NothingChosen()) return;
  if (step == 0) return;  // nothing moves, nothing to undo
  const std::vector<EObject*> objects = ChosenObjects();
  std::vector<EObject::Placement> before;
  for (const EObject* object : objects) before.push_back(object->SavePlacement());
  std::vector<std::array<double, 3>> shifts(objects.size(), {sx * step, sy * step, sz * step});
  Push(std::make_unique<MoveObjectsCommand>(objects.size() == 1 ? "Move Object" : "Move Objects", objects,
                                            std::move(before), std::move(shifts), outcome_));
}

bool Editor::NothingChosen() {
  if (!ChosenObjects().empty()) return false;
  SetLoadingText(NoSelection);
  return true;
}

void Editor::DeselectChosen() {
  if (NothingChosen()) return;
  for (EObject* object : ChosenObjects()) {
    object->SetSelected(false);
  }
}

void Editor::DeleteChosen() {
  EndGestures();
  if (NothingChosen()) return;
  const std::vector<EObject*> objects = ChosenObjects();
  Push(std::make_unique<DeleteObjectsCommand>(objects.size() == 1 ? "Delete Object" : "Delete Objects",
                                              *scene_, objects, outcome_));
}

void Editor::EndGestures() {
  // A stroke in progress is a step of its own, before any other.
  if (gestures_) gestures_->EndGestures();
  lights_->EndDrag();
}

// ---- Terrain ----

LightsHost& Editor::Lights() { return *lights_; }

const QImage& Editor::Heightmap() const { return scene_->Heightmap; }

bool Editor::IsShippedHeightmap(const std::string& stored) const {
  return !shippedHeightmap_.empty() &&
         SameFileKey(ResolveStoredPath(stored)) == SameFileKey(ResolveStoredPath(shippedHeightmap_));
}

bool Editor::MayWriteHeightmap(const std::string& path) {
  if (!IsShippedHeightmap(StoredPathFor(path))) return true;
  dialogs_.MessageBox(path + " belongs to the program and is never changed: choose another heightmap file.",
                      "Terrain Builder");
  return false;
}

std::optional<std::string> Editor::AskHeightmapFile() {
  const std::string path =
      dialogs_.SaveFile({"Save the Painted Heightmap As (the program's own heightmap stays as it is)",
                         "TB HMP|*.hmp", ProgramFolder(), ""});
  if (path.empty() || !MayWriteHeightmap(path)) return std::nullopt;
  return StoredPathFor(path);
}

std::optional<std::string> Editor::HeightmapFileForSave() {
  if (!HeightmapNeedsWrite(*scene_)) return std::string();
  const std::string& stored = scene_->Project.ProjectHeightFile;
  // The program's own heightmap stays as shipped: the changed one goes to a file of the user's.
  return IsShippedHeightmap(stored) ? AskHeightmapFile() : stored;
}

bool Editor::CommitCanvas(const QImage& canvas) {
  EndGestures();
  // The builder edits the 8-bit view of 16-bit heights: what it left alone keeps its precision.
  const QImage edited = WithCoarseEdits(scene_->Heightmap, canvas);
  if (edited == scene_->Heightmap) return true;
  if (Push(std::make_unique<ChangeHeightmapCommand>(*scene_, edited, scene_->Project.ProjectHeightFile,
                                                    outcome_, "Paint Terrain")))
    return true;
  emit heightmapChanged(scene_->Heightmap);
  return false;
}

bool Editor::KeepSculptStroke(const QImage& canvas) {
  // The stroke's ground is drawn already.
  return Push(std::make_unique<ChangeHeightmapCommand>(*scene_, canvas, scene_->Project.ProjectHeightFile,
                                                       outcome_, "Sculpt Terrain", true));
}

bool Editor::KeepPaintStroke(GroundLayers before) {
  // The stroke's layers are in the scene already.
  return Push(std::make_unique<ChangeGroundCommand>(*scene_, std::move(before), scene_->Ground, outcome_,
                                                    "Paint Ground", true));
}

const GroundLayers& Editor::Ground() const { return scene_->Ground; }

void Editor::PreviewGround(GroundLayers layers) { groundPreview_ = std::move(layers); }

void Editor::EndGroundPreview() { groundPreview_.reset(); }

const GroundLayers& Editor::ShownGround() const { return groundPreview_ ? *groundPreview_ : scene_->Ground; }

bool Editor::ChangeGround(GroundLayers after, const QString& text) {
  EndGestures();
  if (after == scene_->Ground) return true;
  return Push(
      std::make_unique<ChangeGroundCommand>(*scene_, scene_->Ground, std::move(after), outcome_, text));
}

bool Editor::SaveHeightmapAs(const QImage& canvas, const std::string& path) {
  EndGestures();
  if (RefusedWhileBusy() || !MayWriteHeightmap(path)) return false;
  const QImage edited = WithCoarseEdits(scene_->Heightmap, canvas);
  // The file the user named is theirs from now on: written at once, and never again by undo.
  try {
    SaveHeightmapPicture(edited, path);
  } catch (const FileError& e) {
    dialogs_.MessageBox(std::string(e.what()) + "\n\nThe heightmap was not saved.", "Terrain Builder");
    return false;
  }
  // Stored relative to the program folder, with "..\" when outside it, so it names this file.
  const std::string stored = StoredPathFor(path);
  if (stored == scene_->Project.ProjectHeightFile && edited == scene_->Heightmap) return true;
  return Push(std::make_unique<ChangeHeightmapCommand>(*scene_, edited, stored, outcome_, "Save Heightmap"));
}

// ---- Recovery ----

void Editor::ScheduleRecovery() {
  if (IsModified() && !recoveryTimer_.isActive()) recoveryTimer_.start(options_.recoveryDelayMs);
}

void Editor::WriteRecovery() {
  if (!Started()) return;
  try {
    if (!IsModified()) {
      recovery_->Clear();
      return;
    }
    const ProjectState& project = scene_->Project;
    // The painted weights go with the copy, as Save writes them with the project; the copy's
    // text names them there.
    std::vector<std::string> weightMaps;
    for (const GroundLayer& layer : scene_->Ground) weightMaps.push_back(WeightMapPng(layer.weights));
    recovery_->Write(
        ProjectFileText(*scene_, project.CurrentProjectName, recovery_->CopyPath()), project.ProjectFile,
        scene_->Heightmap.isNull() ? std::string()
                                   : HeightmapFileBytes(scene_->Heightmap, RecoveryStore::Folder()),
        weightMaps);
  } catch (const FileError& e) {
    if (recoveryWarned_) return;
    recoveryWarned_ = true;
    dialogs_.MessageBox("The recovery copy of your unsaved work could not be written: " +
                            std::string(e.what()) + "\n\nSave the project to keep your changes.",
                        AppTitle);
  }
}

bool Editor::OfferRecovery() {
  for (const RecoveredProject& project : recovery_->Orphans()) {
    const std::string what =
        project.projectFile.empty() ? "a project that was never saved" : project.projectFile;
    const int answer = dialogs_.Choose("Qorvane did not end cleanly. Unsaved changes to " + what +
                                           " were kept (" + project.savedAt + ").\n\nRestore them?",
                                       AppTitle, {"Restore", "Discard", "Decide Later"});
    if (answer == 0 && Restore(project)) return true;
    if (answer == 1) RecoveryStore::Discard(project);
  }
  return false;
}

bool Editor::Restore(const RecoveredProject& project) {
  const std::string copy = RecoveryStore::ProjectTextPath(project);
  std::optional<ProjectText> read = commands_->Readable(copy);
  if (!read) return false;
  commands_->OpenStarted(copy);
  const bool started =
      StartLoad(copy, std::move(*read), project.heightmapFile, [this, copy, project](LoadedProject loaded) {
        commands_->OpenFinished(copy, std::move(loaded));
        DocumentReplaced();
        scene_->Project.ProjectFile = project.projectFile;
        forcedModified_ = true;
        emit captionChanged();
        // This run's own copy first, so that the work survives another
        // crash.
        WriteRecovery();
        RecoveryStore::Discard(project);
        SetLoadingText(
            project.projectFile.empty()
                ? std::string("Restored the unsaved project")
                : "Restored the unsaved changes to " +
                      QFileInfo(QString::fromStdString(project.projectFile)).fileName().toStdString());
      });
  // Read on the worker as any open, with its progress and Cancel.
  return started;
}

// ---- Exports ----

bool Editor::ExportLevel(const LevelOptions& options, const std::string& separator) {
  if (RefusedWhileBusy()) return false;
  EndGestures();
  // The document takes no change while the work runs: the worker reads the scene as it is.
  const Scene& scene = *scene_;
  return work_->Start(
      "Building the level...",
      [this, &scene, options, separator](Progress& progress) -> BackgroundTask::Finish {
        auto level = std::make_shared<const LevelMesh>(
            options.joinObjects
                ? BuildJoinedLevelMesh(*scene.Landscape, scene.Ground, scene.Objects, options, {}, progress)
                : BuildLevelMesh(*scene.Landscape, scene.Ground, scene.Objects, options, {}));
        progress.StopIfCancelled();
        return [this, level, separator] { exports_->Level(*level, separator); };
      },
      [this](std::exception_ptr error) {
        try {
          std::rethrow_exception(error);
        } catch (const std::exception& e) {
          exports_->LevelFailed(e.what());
        }
      });
}

// ---- The window ----

void Editor::Say(const std::string& text) { SetLoadingText(text); }

void Editor::SetLoadingText(const std::string& text) { view_.SetLoadingText(banner_ = text); }

void Editor::ShowWizard() { view_.ShowWizard(); }
