#include "app/editor/GroundPainting.h"

#include "project/Scene.h"
#include "project/ScenePicking.h"
#include "terrain/ELandScape.h"
#include "terrain/HeightMap.h"

GroundPainting::GroundPainting(std::function<Scene&()> scene, std::function<bool(GroundLayers before)> commit)
    : scene_(std::move(scene)), commit_(std::move(commit)) {}

void GroundPainting::SetOn(bool on) {
  if (!on) Keep();
  on_ = on;
  hover_.reset();
}

std::optional<D3DVECTOR> GroundPainting::GroundAt(double x, double y, int width, int height) {
  hover_ = GroundAtPixel(scene_(), x, y, width, height);
  return hover_;
}

void GroundPainting::Hover(double x, double y, int width, int height) {
  if (on_) GroundAt(x, y, width, height);
}

void GroundPainting::Leave() { hover_.reset(); }

bool GroundPainting::Press(double x, double y, int width, int height, ToolKeys keys) {
  if (!on_) return false;
  if (Stroking()) return true;
  Scene& scene = scene_();
  if (!scene.Landscape->IsLoaded()) return true;
  stroke_.emplace(scene.Ground, layer_);
  DabAt(GroundAt(x, y, width, height), keys);
  return true;
}

void GroundPainting::Drag(double x, double y, int width, int height, ToolKeys keys) {
  if (!Stroking()) return Hover(x, y, width, height);
  DabAt(GroundAt(x, y, width, height), keys);
}

void GroundPainting::DabAt(const std::optional<D3DVECTOR>& ground, ToolKeys keys) {
  std::optional<BrushPoint> point;
  if (ground) {
    const double cell = scene_().Landscape->CellSize();
    point = BrushPoint{ground->x / cell, ground->z / cell, ground->y / HeightPerLevel};
  }
  stroke_->MoveTo(point, brush_, {.ctrl = keys.ctrl, .shift = keys.shift});
}

bool GroundPainting::Key(char key) {
  if (!on_) return false;
  AdjustBrushForKey(brush_, key);
  return true;
}

bool GroundPainting::Keep() {
  if (!Stroking()) return true;
  GroundLayers before = stroke_->Before();
  stroke_.reset();
  Scene& scene = scene_();
  if (scene.Ground == before) return true;
  if (commit_(before)) return true;
  scene.Ground = std::move(before);
  return false;
}

void GroundPainting::Drop() {
  stroke_.reset();
  hover_.reset();
}

float GroundPainting::RingRadius() const {
  return static_cast<float>(brush_.radius * double(scene_().Landscape->CellSize()));
}
