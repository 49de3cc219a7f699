// What the brush tools of the 3D view share (sculpting, painting the ground, scattering
// objects): each claims the left button while its window is open, follows the ground under the
// cursor with a ring as wide as its brush, and keeps a stroke (press to release) as one undo step.
// A stroke's press and drags reach the tool as dabs at the ground under the cursor.
#pragma once

#include <optional>

#include "app/tools/ViewTool.h"
#include "brushes/SculptStroke.h"

class Editor;
class Scene;

class BrushTool : public ViewTool {
 public:
  // `editor` holds the document the tool changes.
  explicit BrushTool(Editor& editor) : editor_(editor) {}

  bool On() const { return on_; }
  bool Claims() const override { return on_; }
  // Off, a stroke in progress is kept and the ring goes.
  void SwitchOn() override;
  void SwitchOff() override;

  // While the tool is on it takes every press; a drag without a stroke moves the ring.
  bool Press(const ViewInput& input) final;
  void Drag(const ViewInput& input) final;
  // Keeps the stroke as one history step: one that changed nothing leaves none, one that was not
  // kept (refused while long work runs) is taken back.
  void Release() final { Keep(); }
  // The ring follows the ground under the cursor while the tool is on.
  void Hover(const ViewInput& input) override;
  void Leave() override { hover_.reset(); }
  // [ ] - = change the brush while the tool is on.
  bool Key(char key) final;
  bool TakesKeys() const override { return on_; }
  std::optional<ToolOverlay> Overlay() const override;
  void Drop() override;

  // False when a stroke was not kept.
  bool Keep();
  bool Stroking() const { return stroking_; }

 protected:
  Editor& Document() const { return editor_; }
  Scene& CurrentScene() const;
  // A stroke begins at `point` (none: off the terrain); false when the tool cannot begin one
  // now (nothing to scatter, the document busy), which still takes the press.
  virtual bool Begin(const std::optional<BrushPoint>& point, BrushKeys keys) = 0;
  // The next dab of the stroke; a drag that comes back onto the terrain continues it.
  virtual void DabAt(const std::optional<BrushPoint>& point, BrushKeys keys) = 0;
  // The stroke ended: keep it as one step, or take it back. False when it was not kept.
  virtual bool End() = 0;
  // Another project came in: the stroke goes without a step.
  virtual void Abandon() = 0;
  // The brush's radius in cells.
  virtual double BrushCells() const = 0;
  // Changes the brush for a tool key.
  virtual void AdjustForKey(char key) = 0;
  // The tool was turned on.
  virtual void SwitchedOn() {}

 private:
  // The ground under the input in the brush's grid units (cells and heightmap levels).
  std::optional<BrushPoint> BrushPointAt(const ViewInput& input);

  Editor& editor_;
  bool on_ = false;
  bool stroking_ = false;
  std::optional<D3DVECTOR> hover_;
};
