/*
 * Implements LightsHost over the open scene's terrain. Each window change copies the current
 * Lighting, alters it and hands it to Record. Record pushes a LightingCommand at once, or it bakes
 * a copy on the editor's worker and pushes the command only when that work finishes. A drag moves
 * the light on the terrain directly. BeginDrag keeps the lighting from before, DragTo applies each
 * move, and EndDrag turns the whole drag into one already-applied command. Record ends any drag
 * first, so a drag never spans another change.
 */
#include "app/document/EditorLights.h"

#include "app/document/Editor.h"
#include "platform/BackgroundTask.h"
#include "platform/Dialogs.h"
#include "project/Scene.h"
#include "terrain/ELandScape.h"

// land_ looks up the current scene on every call, so the commands reach whichever terrain is open
// when they run rather than one held at construction.
EditorLights::EditorLights(Editor& editor, Dialogs& dialogs)
    : editor_(editor),
      dialogs_(dialogs),
      land_([&editor]() -> ELandScape& { return *editor.CurrentScene().Landscape; }) {}

// The error is rethrown only to read its message for the box; the terrain was never changed,
// because the bake worked on a copy.
void EditorLights::BakeFailed(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    dialogs_.MessageBox(
        std::string("The lights could not be baked: ") + e.what() + "\n\nThe lights are as they were.",
        Editor::AppTitle);
  }
}

const std::vector<LightSource>& EditorLights::Lights() const { return land_().Lights(); }

bool EditorLights::UseShadows() const { return land_().UseShadows(); }

void EditorLights::Record(const QString& text, Lighting after) {
  // A refused change also leaves a drag in progress untouched.
  if (editor_.RefusedWhileBusy()) return;
  // A drag in progress becomes its own step before this change, so the snapshot below already
  // holds the dragged position.
  EndDrag();
  ELandScape& land = land_();
  // The count of lights to trace afresh picks the path: 8 or fewer are baked here inside the
  // command, 9 or more go to the worker.
  if (land.FreshTraces(after.lights, after.useShadows) <= MostTracesAtOnce) {
    editor_.Push(std::make_unique<LightingCommand>(text, land_, LightingOf(land), std::move(after),
                                                   editor_.Outcome()));
    return;
  }
  // The worker bakes a copy; the terrain changes only when the command takes the bake in.
  auto aside = std::make_shared<LightingAside>(land.CopyForBake(std::move(after.lights), after.useShadows));
  editor_.Work().Start(
      "Loading...Shadows",
      [this, text, aside](Progress& progress) -> BackgroundTask::Finish {
        ELandScape::BakeAside(*aside, progress);
        return [this, text, aside] {
          // The command receives the finished bake; the history changes only here, so a cancelled
          // or failed bake leaves no step.
          editor_.Push(std::make_unique<LightingCommand>(text, land_, std::move(*aside), editor_.Outcome()));
        };
      },
      [this](std::exception_ptr error) { BakeFailed(error); });
}

void EditorLights::AddLight(const LightSource& light) {
  Lighting after = LightingOf(land_());
  after.lights.push_back(light);
  Record("Add Light", std::move(after));
}

void EditorLights::RemoveLight(int index) {
  Lighting after = LightingOf(land_());
  after.lights = WithLightRemoved(std::move(after.lights), index);
  Record("Remove Light", std::move(after));
}

void EditorLights::ChangeLight(int index, const LightSource& light) {
  Lighting after = LightingOf(land_());
  after.lights = WithLightReplaced(std::move(after.lights), index, light);
  Record("Change Light", std::move(after));
}

void EditorLights::SetUseShadows(bool on) {
  Lighting after = LightingOf(land_());
  after.useShadows = on;
  Record("Use Shadows", std::move(after));
}

void EditorLights::BeginDrag(int index) {
  if (editor_.RefusedWhileBusy()) return;
  EndDrag();
  // The index is checked before any drag state is set, so a bad index starts no drag.
  CheckLightIndex(index, Lights().size());
  dragIndex_ = index;
  // The lighting before the drag becomes the before of the command that EndDrag pushes.
  dragBefore_ = LightingOf(land_());
}

void EditorLights::DragTo(int index, const D3DVECTOR& position) {
  // Moves for another light, or after the editor ended the drag, are ignored.
  if (!Dragging() || index != dragIndex_) return;
  ELandScape& land = land_();
  std::vector<LightSource> lights = land.Lights();
  lights[index].Position = position;
  // The terrain changes with no history entry; only EndDrag records the drag.
  land.SetLighting(std::move(lights), land.UseShadows());
}

void EditorLights::EndDrag() {
  if (!Dragging()) return;
  // The drag state is cleared before pushing, so the drag counts as over whatever the push does.
  Lighting before = std::move(*dragBefore_);
  dragBefore_.reset();
  dragIndex_ = -1;
  Lighting after = LightingOf(land_());
  if (after == before) return;  // pressed and released without moving the light
  auto command = std::make_unique<LightingCommand>("Move Light", land_, std::move(before), std::move(after),
                                                   editor_.Outcome());
  // The terrain already shows the dragged lighting, so the push's first redo only enters the
  // history.
  command->SkipNext();
  editor_.Push(std::move(command));
}
