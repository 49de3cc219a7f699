/*
 * Press opens a stroke with the ground layers as they were, and each Press or Drag dabs the brush
 * at the picked ground. Keep hands the stored before-layers to commit and puts them back when
 * commit refuses.
 */
#include "app/editor/GroundPainting.h"

#include "project/Scene.h"
#include "terrain/ELandScape.h"

GroundPainting::GroundPainting(std::function<Scene&()> scene, std::function<bool(GroundLayers before)> commit)
    : GroundBrushTool(std::move(scene)), commit_(std::move(commit)) {}

bool GroundPainting::Press(double x, double y, int width, int height, ToolKeys keys) {
  if (!On()) return false;
  // A second press during a stroke is taken without opening another.
  if (Stroking()) return true;
  Scene& scene = CurrentScene();
  // With no terrain loaded, the press still reports true but starts no stroke.
  if (!scene.Landscape->IsLoaded()) return true;
  stroke_.emplace(scene.Ground, layer_);
  DabAt(BrushPointAt(x, y, width, height), keys);
  return true;
}

void GroundPainting::Drag(double x, double y, int width, int height, ToolKeys keys) {
  // Without a stroke, a drag only moves the ring.
  if (!Stroking()) return Hover(x, y, width, height);
  DabAt(BrushPointAt(x, y, width, height), keys);
}

void GroundPainting::DabAt(const std::optional<BrushPoint>& point, ToolKeys keys) {
  stroke_->MoveTo(point, brush_, {.ctrl = keys.ctrl, .shift = keys.shift});
}

bool GroundPainting::Key(char key) {
  if (!On()) return false;
  AdjustBrushForKey(brush_, key);
  return true;
}

bool GroundPainting::Keep() {
  if (!Stroking()) return true;
  GroundLayers before = stroke_->Before();
  stroke_.reset();
  Scene& scene = CurrentScene();
  if (scene.Ground == before) return true;
  if (commit_(before)) return true;
  scene.Ground = std::move(before);
  return false;
}

void GroundPainting::Drop() {
  stroke_.reset();
  Leave();
}
