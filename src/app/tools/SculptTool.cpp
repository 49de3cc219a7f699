#include "app/tools/SculptTool.h"

#include <random>

#include "app/document/Editor.h"
#include "project/Scene.h"
#include "terrain/ELandScape.h"

SculptTool::SculptTool(Editor& editor) : BrushTool(editor), nextSeed_(std::random_device{}()) {}

bool SculptTool::Begin(const std::optional<BrushPoint>&, BrushKeys) {
  const ELandScape& land = *CurrentScene().Landscape;
  stroke_.emplace(Document().Heightmap(), land.GridSize(), nextSeed_++);
  for (int i = 0; i <= land.GridSize(); ++i)
    for (int j = 0; j <= land.GridSize(); ++j) heightsBefore_[i][j] = land.Mesh().CornerPosition(i, j).y;
  return true;
}

void SculptTool::DabAt(const std::optional<BrushPoint>& point, BrushKeys keys) {
  const CornerBlock changed = stroke_->MoveTo(point, brush_, keys);
  CurrentScene().Landscape->ChangeHeights(stroke_->Heights(), changed);
}

bool SculptTool::End() {
  std::optional<SculptStroke> stroke = std::move(stroke_);
  stroke_.reset();
  const QImage result = stroke->Result();
  const bool changed = result != stroke->Before();
  const bool kept = !changed || Document().KeepSculptStroke(result);
  // A kept change left the terrain at the kept levels; otherwise the terrain still shows the
  // stroke (or levels it moved by less than a half) and goes back.
  if (!changed || !kept) CurrentScene().Landscape->ChangeHeights(heightsBefore_, stroke->Touched());
  return kept;
}
