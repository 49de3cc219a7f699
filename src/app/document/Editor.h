// The open document and everything done to it, without a widget or a device: the scene, the
// project and export commands, the undo history, the modified state, the recovery copy, the
// recent projects and the chosen objects. The view's tools change it through its commands,
// SceneView draws it, FrmMain shows it; tests drive it with scripted dialogs.
#pragma once

#include <QImage>
#include <QObject>
#include <QTimer>
#include <QUndoStack>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/document/EditorCommand.h"
#include "app/document/ProjectHost.h"
#include "app/document/RecentProjects.h"
#include "objects/EObject.h"
#include "export/LevelMesh.h"
#include "project/ObjectPlacement.h"
#include "terrain/GroundLayers.h"

class BackgroundTask;
class Dialogs;
class DocumentView;
class EditorLights;
class EngineHost;
class ExportCommands;
class GraphicsDevice;
class LightsHost;
class ProjectCommands;
class RecoveryStore;
class Scene;
struct CameraState;
struct LoadedProject;
struct ProjectText;

struct EditorOptions {
  // How long after a change the recovery copy is written.
  int recoveryDelayMs = 30000;
};

// The view's tools as the document sees them: what it asks of them before it changes and when
// another project comes in. The tool box is the one.
class GestureOwner {
 public:
  // Ends every stroke, drag and turn in progress, each as its own history step, before another
  // change.
  virtual void EndGestures() = 0;
  // Another project came in: strokes and drags in progress go without a step.
  virtual void DropGestures() = 0;

 protected:
  ~GestureOwner() = default;
};

class Editor : public QObject, private ProjectHost {
  Q_OBJECT

 public:
  static constexpr const char* AppTitle = "Qorvane";

  // The view and the dialogs must outlive the editor.
  Editor(DocumentView& view, Dialogs& dialogs, EditorOptions options = {});
  ~Editor() override;

  // ---- Start-up ----
  // Makes the 3D view's device through `host` (the view's, its texts in the banner), preparing
  // the start-up camera; SceneView::MakeDevice does.
  using DeviceMaker = std::function<void(EngineHost& host, CameraState& camera)>;
  // Makes the device through `makeDevice` (none: no 3D view), the scene, and loads the default
  // project, each step said in the banner.
  void Start(const DeviceMaker& makeDevice);
  // Offers the recovery copies of runs that did not end cleanly. True when the restore of one
  // began: it is read on the worker (Work), as an open is.
  bool OfferRecovery();
  bool Started() const { return scene_ != nullptr; }
  Scene& CurrentScene() const { return *scene_; }
  // The view's tools, which end their gestures before each change; none while there is no view.
  void SetGestureOwner(GestureOwner* tools) { gestures_ = tools; }
  // Shows a line in the banner.
  void Say(const std::string& text);

  // ---- The document ----
  // "&Open": asks for a project (after asking about unsaved changes) and loads it.
  bool Open();
  // Loads `path` (empty: asks for one), after asking about unsaved changes unless the caller
  // already did. Used by the command line, the recent list and the wizard. The project is read
  // and built on a worker (Work) while the window goes on; it replaces the document when the
  // work ends. True when the load began; refused while other work runs. A cancelled or failed
  // load leaves the document as it was.
  bool OpenProject(const std::string& path, bool askAboutChanges = true);
  // Opens a recent project; one that no longer exists is said so and leaves the list.
  bool OpenRecent(const std::string& path);

  // ---- Long work ----
  // The document's work on a worker thread: its progress, Cancel and end. While it runs the
  // document takes no commands (Busy); the view and the camera go on.
  BackgroundTask& Work() { return *work_; }
  bool Busy() const;
  // Cancel of the work under way: the document stays as it was before the work began.
  void CancelWork();
  // Blocks until the work has ended and its result is in: for the end of the program and tests.
  // True when the last work ended with its result taken in.
  bool WaitForWork();
  bool Save();
  bool SaveAs();
  // Unsaved changes: asks "Save changes to <name>?". True when the document may be set aside
  // (saved, or discarded: nothing is written); false on Cancel or a failed save.
  bool MaySetAsideChanges();
  // The document differs from its files.
  bool IsModified() const;
  // The window caption with Qt's "[*]" where the modified mark goes: the project's name and
  // " - Qorvane" once it has one (read or saved, "[null]" too), "Qorvane - Unsaved Project" before.
  QString Caption() const;
  // The project's name as the user knows it.
  std::string DocumentName() const;
  std::vector<std::string> RecentProjectList() const { return recent_.List(); }
  // A clean end: the recovery copy goes.
  void EndCleanly();

  // ---- History ----
  QUndoStack& History() { return history_; }
  void Undo();
  void Redo();

  // ---- Objects ----
  // Add Object: asks for a model (a model of another format is imported first) and places it at
  // the camera.
  void AddObject();
  // Places the model `modelPath` (a full path) at the camera. The model is read on a worker
  // (Work); the object comes in, as one undo step, only once the read has succeeded.
  void AddObjectFrom(const std::string& modelPath);
  // The list row (from 0) of the chosen object; -1 when none is chosen. The choice follows the
  // object, not the row: it outlasts objects added or deleted before it, and ends only when the
  // object itself leaves the table.
  int ChosenRow() const;
  EObject* ChosenObject() const { return chosen_; }
  // Chooses the object of list row `row` (from 0; -1 for none) alone and colours the selection.
  void ChooseObject(int row);
  // Every chosen object, in table order; the current row's object (ChosenObject) is one of them.
  // Moves, turns, Delete, Drop to Ground, Duplicate, Copy and Cut act on all of them; "JMS .2"
  // and the triangle list keep to the current one. Like the current one, the choice follows the
  // objects across changes of the table.
  std::vector<EObject*> ChosenObjects() const;
  std::vector<int> ChosenRows() const;
  // The list's extended selection: the objects of `rows` (from 0), `current` the current row.
  void ChooseRows(const std::vector<int>& rows, int current);
  // The objects become the choice, `current` its current row, and the list shows it.
  void Choose(std::vector<EObject*> objects, EObject* current);

  // ---- Changes ----
  // Runs the command and keeps it in the history; false when it failed or was refused (and
  // changed nothing).
  bool Push(std::unique_ptr<EditorCommand> command);
  CommandOutcome& Outcome() { return outcome_; }
  // While long work runs the document takes no change: true, said in the banner, then.
  bool RefusedWhileBusy();
  // Ends every stroke, drag and turn in progress (the tools', a light's), each as one history
  // entry.
  void EndGestures();
  // The grid dragged positions land on; nothing with snap off.
  std::optional<double> SnapGrid() const;
  // Snap to Grid: dragged and pasted positions land on multiples of the grid size in x and z.
  void SetSnap(bool on) { snap_ = on; }
  bool Snap() const { return snap_; }
  void SetGridSize(int size) { gridSize_ = size; }
  int GridSize() const { return gridSize_; }
  // End: each chosen object rests the lowest point of its model on the terrain under it.
  void DropChosenToGround();
  // Ctrl+D: copies one grid step (300 with snap off) along x; the copies become the choice.
  void DuplicateChosen();
  // Ctrl+C / Ctrl+X: the chosen objects go to the clipboard as object records (plain text and
  // ObjectRecordsMimeType); Cut then deletes them as one step, and only what was copied. Copy is
  // true when the clipboard has them.
  bool CopyChosen();
  void CutChosen();
  // Ctrl+V: the clipboard's objects, centred on the ground under view pixel (x, y), or under
  // the camera without a pixel; they become the choice. Text that is not object records is
  // refused with a message naming the line; nothing changes then.
  void Paste(std::optional<std::array<double, 2>> pixel = std::nullopt, int width = 0, int height = 0);
  std::vector<std::string> ObjectNames() const;
  // One press of a move button: (1, 0, 0) for "x", ... times `step`.
  void MoveChosen(int sx, int sy, int sz, double step);
  // The chosen objects are no longer coloured as selected (they stay chosen in the list).
  void DeselectChosen();
  void DeleteChosen();

  // ---- Terrain ----
  // The terrain's lights; every change through it is an undo step.
  LightsHost& Lights();
  // The heightmap as the document holds it: what the Terrain Builder shows and edits.
  const QImage& Heightmap() const;
  // A finished Terrain Builder stroke: the canvas becomes the document's heightmap, one undo
  // step; nothing is written before Save. False when it was not kept (the reason was shown).
  bool CommitCanvas(const QImage& canvas);
  // The Terrain Builder's "Save": the canvas is written to `path` (a full path) at once, and
  // that file becomes the project's heightmap with the canvas its heights, as one undo step
  // (which never writes the file again). False when it was not done (the reason was shown).
  bool SaveHeightmapAs(const QImage& canvas, const std::string& path);
  // False, with a message, for the program's own heightmap: it is never written.
  bool MayWriteHeightmap(const std::string& path);
  // A sculpt stroke's picture becomes the heightmap, one undo step; the stroke's ground is
  // drawn already. False when it was not kept.
  bool KeepSculptStroke(const QImage& canvas);
  // A paint stroke, whose layers are in the scene already, becomes one undo step from `before`.
  bool KeepPaintStroke(GroundLayers before);
  // The heightmap holds 16-bit levels.
  bool HasSixteenBitHeights() const;
  // "Use 16-bit Heights": the heightmap's levels become 16-bit, every height as it was; Save then
  // writes a 16-bit PNG that the project names. One undo step; false when they are 16-bit already.
  bool UseSixteenBitHeights();
  // A whole new heightmap (imported, eroded): `canvas` becomes the document's, one undo step
  // named `text`; a 16-bit canvas makes the heights 16-bit. Nothing is written before Save.
  bool ReplaceHeightmap(const QImage& canvas, const QString& text);
  // Erodes a copy of the heights at 16 bits on the worker (Work) and hands the eroded canvas to
  // `done`; the document is not changed. Cancel drops the result. False when other work runs.
  bool ErodeOnWorker(const struct ErosionSettings& settings, std::function<void(const QImage&)> done);
  // The ground's layers as the document holds them.
  const GroundLayers& Ground() const;
  // The Paint window's changes (a layer added, removed, moved, retiled, filled or imported):
  // `after` becomes the document's layers as one undo step named `text`. False when it was not
  // kept (the reason was shown).
  bool ChangeGround(GroundLayers after, const QString& text);
  // A change of the layers shown in the 3D view before it is made (the fill's preview): the
  // view draws `layers` in place of the document's until EndGroundPreview or another project;
  // the document and its history stay as they are.
  void PreviewGround(GroundLayers layers);
  void EndGroundPreview();
  // What the 3D view draws: the preview while there is one, else the document's layers.
  const GroundLayers& ShownGround() const;

  // Asks for a model file as Add Object does, importing one of another format: its full path,
  // or nothing when the user cancelled or the problem was shown under `title`.
  std::optional<std::string> AskModelFile(const std::string& title);

  // ---- Exports ----
  ExportCommands& Exports() const { return *exports_; }
  // "Export Level...": the level with `options` is built on the worker (Work; joining objects or
  // cleaning the ground takes a while), then checked and written where the user says. Cancel
  // writes nothing. False when it did not begin.
  bool ExportLevel(const LevelOptions& options, const std::string& separator);

 signals:
  // The caption or the modified mark changed.
  void captionChanged();
  // Objects came or went: the list is to be filled again, with the chosen object's row.
  void objectsChanged();
  // The choice changed without the table changing (a click in the view, a paste's copies).
  void choiceChanged();
  // The heightmap picture changed through the history, or a stroke was not kept: the Terrain
  // Builder shows the picture.
  void heightmapChanged(const QImage& picture);

 private:
  // ProjectHost, for the project commands.
  void ShowWizard() override;

  void SetLoadingText(const std::string& text);
  // The one way a project comes in: `read` (the text of `path`) is built on the worker, with the
  // heights of the picture file `heightmap` when given (a recovery copy's), and `finish` takes
  // the result in. False when other work runs.
  bool StartLoad(const std::string& path, ProjectText read, const std::string& heightmap,
                 std::function<void(LoadedProject)> finish);
  // Takes in an open's result.
  void FinishOpen(const std::string& path, LoadedProject loaded);
  void OpenFailed(std::exception_ptr error);
  void FinishAddObject(std::unique_ptr<EObject> object);
  void AddObjectFailed(const std::string& name, std::exception_ptr error);

  void DocumentReplaced();
  void Step(bool undo);
  void AfterStep(bool objectTable, bool heightmap);
  void Saved();
  // Puts the project first in the recent projects.
  void Remember(const std::string& projectFile);
  void ScheduleRecovery();
  void WriteRecovery();
  bool Restore(const struct RecoveredProject& project);
  bool IsShippedHeightmap(const std::string& stored) const;
  std::optional<std::string> AskHeightmapFile();
  // ProjectHost: where Save writes the heightmap.
  std::optional<std::string> HeightmapFileForSave() override;

  DocumentView& view_;
  Dialogs& dialogs_;
  EditorOptions options_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<ProjectCommands> commands_;
  std::unique_ptr<ExportCommands> exports_;
  QUndoStack history_;
  CommandOutcome outcome_;
  bool forcedModified_ = false;   // restored from a recovery copy, or a failed revert
  EObject* chosen_ = nullptr;     // always an object of the scene's table, or none
  std::vector<EObject*> choice_;  // every chosen object, chosen_ among them; objects of the table
  void SetChoice(std::vector<EObject*> objects, EObject* current);
  void NoteChoiceLeft();
  bool NothingChosen();
  // Builds objects from records (placeholders for missing models) and adds them as one step;
  // they become the choice. `source` is what problems call the records.
  void AddFromRecords(const QString& text, const std::vector<ObjectRecord>& records,
                      const std::string& source);
  GestureOwner* gestures_ = nullptr;
  bool snap_ = false;
  int gridSize_ = 100;
  double GridStep() const { return snap_ ? gridSize_ : DuplicateStep; }
  std::string shippedHeightmap_;  // the default project's heightmap, never written
  std::unique_ptr<EditorLights> lights_;
  std::optional<GroundLayers> groundPreview_;
  RecentProjects recent_;
  std::unique_ptr<RecoveryStore> recovery_;
  std::unique_ptr<BackgroundTask> work_;
  QTimer recoveryTimer_;
  bool recoveryWarned_ = false;
  std::string banner_;  // the banner's text as the editor last set it
};
