// Sculpting in the 3D view: strokes of the brush on the ground under the cursor, shown at once
// on the terrain, and on release kept as one undo step of the document's heightmap.
#pragma once

#include <cstdint>
#include <optional>

#include "app/tools/BrushTool.h"
#include "brushes/SculptStroke.h"

class SculptTool final : public BrushTool {
 public:
  explicit SculptTool(Editor& editor);

  GroundBrush& Brush() { return brush_; }
  const GroundBrush& Brush() const { return brush_; }

 private:
  bool Begin(const std::optional<BrushPoint>& point, BrushKeys keys) override;
  void DabAt(const std::optional<BrushPoint>& point, BrushKeys keys) override;
  // A stroke that changed no level leaves no step.
  bool End() override;
  void Abandon() override { stroke_.reset(); }
  double BrushCells() const override { return brush_.radius; }
  void AdjustForKey(char key) override { AdjustBrushForKey(brush_, key); }

  GroundBrush brush_;
  uint32_t nextSeed_;
  std::optional<SculptStroke> stroke_;
  HeightArray heightsBefore_{};  // the terrain's heights when the stroke began
};
