// Painting ground layers in the 3D view: strokes of the brush on the ground under the cursor
// paint the chosen layer at once, and on release become one undo step ("Paint Ground"). Ctrl
// erases the chosen layer, Shift smooths.
#pragma once

#include <optional>

#include "app/tools/BrushTool.h"
#include "brushes/GroundStroke.h"

class PaintTool final : public BrushTool {
 public:
  explicit PaintTool(Editor& editor) : BrushTool(editor) {}

  GroundBrush& Brush() { return brush_; }
  // The layer the left button paints: 0 (the terrain's texture) .. the number of added layers.
  int ChosenLayer() const { return layer_; }
  void ChooseLayer(int layer) { layer_ = layer; }

 private:
  bool Begin(const std::optional<BrushPoint>& point, BrushKeys keys) override;
  void DabAt(const std::optional<BrushPoint>& point, BrushKeys keys) override;
  bool End() override;
  void Abandon() override { stroke_.reset(); }
  double BrushCells() const override { return brush_.radius; }
  void AdjustForKey(char key) override { AdjustBrushForKey(brush_, key); }

  GroundBrush brush_;
  int layer_ = 0;
  std::optional<GroundStroke> stroke_;
};
