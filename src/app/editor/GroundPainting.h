// The paint tool as the editor runs it: strokes of the brush on the ground seen at the 3D view's
// pixels paint the chosen ground layer at once, and on release become one undo step ("Paint
// Ground"). Also where the brush's ring goes under the cursor.
#pragma once

#include <functional>
#include <optional>

#include "app/editor/ViewTool.h"
#include "builder/GroundStroke.h"
#include "platform/D3DTypes.h"

class Scene;

class GroundPainting : public ViewTool {
 public:
  // `scene` gives the open project; `commit` keeps a stroke (the layers before it; the scene
  // holds those after it), false when it was not kept.
  GroundPainting(std::function<Scene&()> scene, std::function<bool(GroundLayers before)> commit);

  SculptBrush& Brush() { return brush_; }
  // The layer the left button paints: 0 (the terrain's texture) .. the number of added layers.
  int ChosenLayer() const { return layer_; }
  void ChooseLayer(int layer) { layer_ = layer; }

  // The tool is on while its window is open; off, a stroke in progress is kept.
  void SetOn(bool on);
  bool On() const { return on_; }

  // As the sculpt tool's: Press starts a stroke with a dab where the pixel meets the ground, Drag
  // dabs along the way, Release keeps the stroke. Ctrl erases the chosen layer, Shift smooths.
  void Hover(double x, double y, int width, int height) override;
  void Leave() override;
  bool Press(double x, double y, int width, int height, ToolKeys keys) override;
  void Drag(double x, double y, int width, int height, ToolKeys keys) override;
  void Release() override { Keep(); }
  // Keeps the stroke as one history step (none when it changed nothing); a stroke that was not
  // kept is taken back. False when a stroke was not kept.
  bool Keep();
  bool Key(char key) override;
  bool TakesKeys() const override { return on_; }
  bool Stroking() const { return stroke_.has_value(); }
  // Another project came in: a stroke in progress is dropped without a step.
  void Drop();

  std::optional<D3DVECTOR> RingCentre() const override { return on_ ? hover_ : std::nullopt; }
  float RingRadius() const override;

 private:
  std::optional<D3DVECTOR> GroundAt(double x, double y, int width, int height);
  void DabAt(const std::optional<D3DVECTOR>& ground, ToolKeys keys);

  std::function<Scene&()> scene_;
  std::function<bool(GroundLayers)> commit_;
  SculptBrush brush_;
  int layer_ = 0;
  bool on_ = false;
  std::optional<GroundStroke> stroke_;
  std::optional<D3DVECTOR> hover_;
};
