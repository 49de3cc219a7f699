// The sculpt tool as the editor runs it: strokes of the brush on the ground seen at the 3D
// view's pixels, shown at once on the terrain, and on release kept as one undo step of the
// document's heightmap. Also where the brush's ring goes under the cursor.
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <optional>

#include "app/editor/GroundBrushTool.h"
#include "builder/SculptStroke.h"

class Scene;

class SculptEditing : public GroundBrushTool {
 public:
  // `scene` gives the open project; `canvas` the heightmap picture as the document holds it
  // now; `commit` keeps a stroke's picture as the heightmap (false when it was not kept, the
  // reason shown).
  SculptEditing(std::function<Scene&()> scene, std::function<QImage()> canvas,
                std::function<bool(const QImage&)> commit);

  SculptBrush& Brush() { return brush_; }
  const SculptBrush& Brush() const { return brush_; }

  // The mouse at pixel (x, y) of a view `width` × `height` pixels, as the last frame was drawn.
  // Press starts a stroke with a dab where the pixel meets the ground, Drag puts dabs along the
  // way, Release keeps the stroke. Off the terrain there is no dab and no ring; a drag that comes
  // back onto it continues the same stroke. Ctrl and Shift act on the brush as the Sculpt window
  // says. While the tool is on it takes every press; a drag without a stroke moves the ring.
  bool Press(double x, double y, int width, int height, ToolKeys keys) override;
  void Drag(double x, double y, int width, int height, ToolKeys keys) override;
  // A stroke that changed no level leaves no step.
  bool Keep() override;
  // [ ] - = change the brush's size and strength while the tool is on.
  bool Key(char key) override;
  bool Stroking() const { return stroke_.has_value(); }
  // Another project came in: a stroke in progress is dropped without a step (its ground is
  // gone), and the ring waits for the mouse.
  void Drop();

 private:
  double BrushCells() const override { return brush_.radius; }
  void DabAt(const std::optional<BrushPoint>& point, ToolKeys keys);

  std::function<QImage()> canvas_;
  std::function<bool(const QImage&)> commit_;
  SculptBrush brush_;
  uint32_t nextSeed_;
  std::optional<SculptStroke> stroke_;
  HeightArray heightsBefore_{};  // the terrain's heights when the stroke began
};
