/*
 * Runs the stroke cycle that the brush tools share. Press starts a stroke through the subclass's
 * Begin and gives it its first dab. Drag adds dabs while a stroke is open and otherwise only moves
 * the ring. Keep or Drop closes the stroke through End or Abandon. The flags on_ and stroking_
 * guard every entry, and hover_ holds the last ground point that the ring is drawn at.
 */
#include "app/tools/BrushTool.h"

#include "app/document/Editor.h"
#include "project/Scene.h"
#include "terrain/ELandScape.h"
#include "terrain/HeightMap.h"

Scene& BrushTool::CurrentScene() const { return editor_.CurrentScene(); }

void BrushTool::SwitchOn() {
  on_ = true;
  hover_.reset();
  SwitchedOn();
}

void BrushTool::SwitchOff() {
  // A stroke still open when the tool goes off is kept as a step, not abandoned.
  Keep();
  on_ = false;
  hover_.reset();
}

std::optional<BrushPoint> BrushTool::BrushPointAt(const ViewInput& input) {
  hover_ = input.Ground();
  if (!hover_) return std::nullopt;
  const double cell = CurrentScene().Landscape->CellSize();
  // World x and z become cells by dividing by the cell size, and y becomes levels; e.g. x 40 with
  // cells of 8 gives 5.
  return BrushPoint{hover_->x / cell, hover_->z / cell, hover_->y / HeightPerLevel};
}

bool BrushTool::Press(const ViewInput& input) {
  if (!on_) return false;
  if (stroking_) return true;
  // With no terrain loaded, the press is still taken but no stroke starts.
  if (!CurrentScene().Landscape->IsLoaded()) return true;
  const std::optional<BrushPoint> point = BrushPointAt(input);
  stroking_ = Begin(point, input.keys);
  if (stroking_) DabAt(point, input.keys);
  return true;
}

void BrushTool::Drag(const ViewInput& input) {
  if (!stroking_) return Hover(input);
  DabAt(BrushPointAt(input), input.keys);
}

void BrushTool::Hover(const ViewInput& input) {
  if (on_) hover_ = input.Ground();
}

bool BrushTool::Key(char key) {
  if (!on_) return false;
  AdjustForKey(key);
  return true;
}

std::optional<ToolOverlay> BrushTool::Overlay() const {
  if (!on_ || !hover_) return std::nullopt;
  return ToolOverlay{*hover_,
                     static_cast<float>(BrushCells() * double(CurrentScene().Landscape->CellSize()))};
}

bool BrushTool::Keep() {
  if (!stroking_) return true;
  stroking_ = false;
  return End();
}

void BrushTool::Drop() {
  if (std::exchange(stroking_, false)) Abandon();
  Leave();
}
