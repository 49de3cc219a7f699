/*
 * Each Lights-window change builds the full after state from the current lighting and passes it to
 * Record. Record ends any drag, then either pushes a command at once or, when the change needs
 * more than MostTracesAtOnce fresh traces, bakes a copy on the background task and pushes the
 * command when that finishes. Drags change the terrain directly, and EndDrag records each one as a
 * single "Move Light" command.
 */
#include "app/editor/LightEditing.h"

#include "terrain/ELandScape.h"

EditorLights::EditorLights(std::function<ELandScape&()> land,
                           std::function<bool(std::unique_ptr<EditorCommand>)> push, CommandOutcome& outcome,
                           std::function<BackgroundTask&()> work, BackgroundTask::Failed failed,
                           std::function<bool()> refused)
    : land_(std::move(land)),
      push_(std::move(push)),
      outcome_(outcome),
      work_(std::move(work)),
      failed_(std::move(failed)),
      refused_(std::move(refused)) {}

const std::vector<LightSource>& EditorLights::Lights() const { return land_().Lights(); }

bool EditorLights::UseShadows() const { return land_().UseShadows(); }

void EditorLights::Record(const QString& text, Lighting after) {
  // A refused change leaves the lighting untouched and records nothing.
  if (refused_()) return;
  // Ending the drag first pushes its command ahead of this one, so the before state read below
  // already holds the dragged light.
  EndDrag();
  ELandScape& land = land_();
  if (land.FreshTraces(after.lights, after.useShadows) <= MostTracesAtOnce) {
    push_(std::make_unique<LightingCommand>(text, land_, LightingOf(land), std::move(after), outcome_));
    return;
  }
  // The worker bakes a copy; the terrain changes only when the command takes the bake in.
  auto aside = std::make_shared<LightingAside>(land.CopyForBake(std::move(after.lights), after.useShadows));
  work_().Start(
      "Loading...Shadows",
      [this, text, aside](Progress& progress) -> BackgroundTask::Finish {
        ELandScape::BakeAside(*aside, progress);
        return [this, text, aside] {
          push_(std::make_unique<LightingCommand>(text, land_, std::move(*aside), outcome_));
        };
      },
      failed_);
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
  if (refused_()) return;
  EndDrag();
  // The index is checked before dragIndex_ and dragBefore_ are set.
  CheckLightIndex(index, Lights().size());
  dragIndex_ = index;
  dragBefore_ = LightingOf(land_());
}

void EditorLights::DragTo(int index, const D3DVECTOR& position) {
  // Moves for another index, or after the drag has ended, are ignored. Moves change the terrain at
  // once, with no command.
  if (!Dragging() || index != dragIndex_) return;
  ELandScape& land = land_();
  std::vector<LightSource> lights = land.Lights();
  lights[index].Position = position;
  land.SetLighting(std::move(lights), land.UseShadows());
}

void EditorLights::EndDrag() {
  if (!Dragging()) return;
  Lighting before = std::move(*dragBefore_);
  dragBefore_.reset();
  dragIndex_ = -1;
  Lighting after = LightingOf(land_());
  if (after == before) return;  // pressed and released without moving the light
  auto command =
      std::make_unique<LightingCommand>("Move Light", land_, std::move(before), std::move(after), outcome_);
  // When the command is pushed, the terrain already shows the moved light.
  command->SkipNext();
  push_(std::move(command));
}
