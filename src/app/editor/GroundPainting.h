// The paint tool as the editor runs it: strokes of the brush on the ground seen at the 3D view's
// pixels paint the chosen ground layer at once, and on release become one undo step ("Paint
// Ground"). Also where the brush's ring goes under the cursor.
#pragma once

#include <functional>
#include <optional>

#include "app/editor/GroundBrushTool.h"
#include "builder/GroundStroke.h"

class Scene;

class GroundPainting : public GroundBrushTool {
 public:
  // `scene` gives the open project; `commit` keeps a stroke (the layers before it; the scene
  // holds those after it), false when it was not kept.
  GroundPainting(std::function<Scene&()> scene, std::function<bool(GroundLayers before)> commit);

  SculptBrush& Brush() { return brush_; }
  // The layer the left button paints: 0 (the terrain's texture) .. the number of added layers.
  int ChosenLayer() const { return layer_; }
  void ChooseLayer(int layer) { layer_ = layer; }

  // As the sculpt tool's: Press starts a stroke with a dab where the pixel meets the ground, Drag
  // dabs along the way, Release keeps the stroke. Ctrl erases the chosen layer, Shift smooths.
  bool Press(double x, double y, int width, int height, ToolKeys keys) override;
  void Drag(double x, double y, int width, int height, ToolKeys keys) override;
  bool Keep() override;
  bool Key(char key) override;
  bool Stroking() const { return stroke_.has_value(); }
  // Another project came in: a stroke in progress is dropped without a step.
  void Drop();

 private:
  double BrushCells() const override { return brush_.radius; }
  void DabAt(const std::optional<BrushPoint>& point, ToolKeys keys);

  std::function<bool(GroundLayers)> commit_;
  SculptBrush brush_;
  int layer_ = 0;
  std::optional<GroundStroke> stroke_;
};
