/*
 * Paint strokes run on a GroundStroke over the scene's ground. End hands only a changed stroke to
 * the document.
 */
#include "app/tools/PaintTool.h"

#include "app/document/Editor.h"
#include "project/Scene.h"

bool PaintTool::Begin(const std::optional<BrushPoint>&, BrushKeys) {
  stroke_.emplace(CurrentScene().Ground, layer_);
  return true;
}

void PaintTool::DabAt(const std::optional<BrushPoint>& point, BrushKeys keys) {
  stroke_->MoveTo(point, brush_, keys);
}

bool PaintTool::End() {
  GroundLayers before = stroke_->Before();
  stroke_.reset();
  Scene& scene = CurrentScene();
  if (scene.Ground == before) return true;
  if (Document().KeepPaintStroke(before)) return true;
  // If the document refuses the stroke, the ground goes back to its layers from before the stroke.
  scene.Ground = std::move(before);
  return false;
}
