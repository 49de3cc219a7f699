// What the brush tools of the 3D view share (sculpting, painting the ground, scattering
// objects): each is on while its window is open, follows the ground under the cursor with a ring
// as wide as its brush, and keeps a stroke (press to release) as one undo step.
#pragma once

#include <functional>
#include <optional>

#include "app/editor/ViewTool.h"
#include "builder/SculptStroke.h"
#include "platform/D3DTypes.h"

class Scene;

class GroundBrushTool : public ViewTool {
 public:
  // `scene` gives the open project.
  explicit GroundBrushTool(std::function<Scene&()> scene) : scene_(std::move(scene)) {}

  // The tool is on while its window is open; off, the left button and the ring are free and a
  // stroke in progress is kept.
  void SetOn(bool on);
  bool On() const { return on_; }

  // The ring follows the ground under the cursor while the tool is on, and goes when the cursor
  // leaves the view.
  void Hover(double x, double y, int width, int height) override;
  void Leave() override { hover_.reset(); }
  void Release() override { Keep(); }
  bool TakesKeys() const override { return on_; }
  std::optional<D3DVECTOR> RingCentre() const override { return on_ ? hover_ : std::nullopt; }
  float RingRadius() const override;

  // Keeps the stroke as one history step: one that changed nothing leaves none, one that was not
  // kept (refused while long work runs) is taken back. False when a stroke was not kept.
  virtual bool Keep() = 0;

 protected:
  Scene& CurrentScene() const { return scene_(); }
  // The ground at the pixel of a view `width` × `height`, which the ring follows from then on.
  std::optional<D3DVECTOR> GroundAt(double x, double y, int width, int height);
  // The same ground in the brush's grid units (cells and heightmap levels).
  std::optional<BrushPoint> BrushPointAt(double x, double y, int width, int height);
  // The brush's radius in cells.
  virtual double BrushCells() const = 0;
  // The tool was turned on.
  virtual void SwitchedOn() {}

 private:
  std::function<Scene&()> scene_;
  bool on_ = false;
  std::optional<D3DVECTOR> hover_;
};
