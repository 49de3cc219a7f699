/*
 * Runs sculpt strokes on the live terrain and hands each finished picture to the commit callback.
 * Press starts a SculptStroke from the current canvas and snapshots every corner height; each dab
 * pushes only the changed block to the terrain. Keep leaves the committed terrain as it is, or
 * restores the snapshot over the touched area.
 */
#include "app/editor/SculptEditing.h"

#include <random>

#include "project/Scene.h"
#include "terrain/ELandScape.h"

SculptEditing::SculptEditing(std::function<Scene&()> scene, std::function<QImage()> canvas,
                             std::function<bool(const QImage&)> commit)
    : GroundBrushTool(std::move(scene)),
      canvas_(std::move(canvas)),
      commit_(std::move(commit)),
      nextSeed_(std::random_device{}()) {}

bool SculptEditing::Press(double x, double y, int width, int height, ToolKeys keys) {
  if (!On()) return false;
  // A second press during a stroke is taken but starts nothing.
  if (Stroking()) return true;
  Scene& scene = CurrentScene();
  const ELandScape& land = *scene.Landscape;
  // Without loaded terrain the press is still taken, so no other tool acts on it, but no stroke
  // starts.
  if (!land.IsLoaded()) return true;
  stroke_.emplace(canvas_(), land.GridSize(), nextSeed_++);
  for (int i = 0; i <= land.GridSize(); ++i)
    for (int j = 0; j <= land.GridSize(); ++j) heightsBefore_[i][j] = land.Mesh().CornerPosition(i, j).y;
  DabAt(BrushPointAt(x, y, width, height), keys);
  return true;
}

void SculptEditing::Drag(double x, double y, int width, int height, ToolKeys keys) {
  if (!Stroking()) return Hover(x, y, width, height);
  DabAt(BrushPointAt(x, y, width, height), keys);
}

void SculptEditing::DabAt(const std::optional<BrushPoint>& point, ToolKeys keys) {
  ELandScape& land = *CurrentScene().Landscape;
  const CornerBlock changed = stroke_->MoveTo(point, brush_, {.ctrl = keys.ctrl, .shift = keys.shift});
  land.ChangeHeights(stroke_->Heights(), changed);
}

bool SculptEditing::Key(char key) {
  if (!On()) return false;
  AdjustBrushForKey(brush_, key);
  return true;
}

bool SculptEditing::Keep() {
  if (!Stroking()) return true;
  std::optional<SculptStroke> stroke = std::move(stroke_);
  // Moving out of an optional leaves it engaged, so the reset is needed for Stroking() to turn
  // false.
  stroke_.reset();
  const QImage result = stroke->Result();
  const bool changed = result != stroke->Before();
  const bool kept = !changed || commit_(result);
  // A kept change left the terrain at the kept levels; otherwise the terrain still shows the
  // stroke (or levels it moved by less than a half) and goes back.
  if (!changed || !kept) CurrentScene().Landscape->ChangeHeights(heightsBefore_, stroke->Touched());
  return kept;
}

void SculptEditing::Drop() {
  stroke_.reset();
  Leave();
}
