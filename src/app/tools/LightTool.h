// Dragging a point light in the 3D view while the Lights window is open with it chosen: a press
// puts the light its height above the ground under the mouse, moves drag it (the shadows
// follow), and the release makes the drag one undo step of the document's lights.
#pragma once

#include "app/tools/ViewTool.h"
#include "terrain/LightPlacement.h"

class Editor;

// What the Lights window tells the light tool.
class LightChoice {
 public:
  // The light chosen to drag; -1 for none or a closed window.
  virtual int ChosenLight() const = 0;
  // The height above the ground the light is placed at.
  virtual float PlacementHeight() const = 0;

 protected:
  ~LightChoice() = default;
};

class LightTool final : public ViewTool {
 public:
  explicit LightTool(Editor& editor);

  // The Lights window, which must outlive the tool; none: no light is chosen.
  void SetChoice(const LightChoice* choice) { choice_ = choice; }
  // A light is chosen to drag.
  bool Claims() const override { return choice_ && choice_->ChosenLight() >= 0; }
  void SwitchOff() override { Release(); }
  // True when a drag began: the chosen light is a point light and the pixel shows ground.
  bool Press(const ViewInput& input) override;
  // Off the terrain the light stays where it was.
  void Drag(const ViewInput& input) override;
  void Release() override;
  void Drop() override { Release(); }
  bool ShowsGestures() const override { return true; }

 private:
  const LightChoice* choice_ = nullptr;
  LightDrag drag_;
};
