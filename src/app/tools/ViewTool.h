// A way of editing with the left button in the 3D view: placing objects, dragging a light,
// sculpting, painting or scattering. The tool box hands the tool in use each mouse event as one
// ViewInput and runs the press-to-release skeleton; what a press begins, its release makes one
// undo step.
#pragma once

#include <optional>

#include "app/tools/ViewInput.h"
#include "platform/D3DTypes.h"

// What a tool draws over the 3D view: a brush's ring on the ground, `radius` world units wide.
struct ToolOverlay {
  D3DVECTOR centre;
  float radius;
};

class ViewTool {
 public:
  virtual ~ViewTool() = default;

  // The tool claims the left button now (its window is open, a light is chosen). At most one
  // tool claims it; when none does, placing has it.
  virtual bool Claims() const = 0;
  // Its window opened or closed: the tool box switches it.
  virtual void SwitchOn() {}
  virtual void SwitchOff() {}
  // The left button went down. True when the tool took the press: the moves and the release up
  // to the button's release are its own. A press the claiming tool does not take places objects.
  virtual bool Press(const ViewInput& input) = 0;
  // The mouse moved with the left button down, after this tool took the press.
  virtual void Drag(const ViewInput& input) = 0;
  // The button came up: what the press began becomes one undo step.
  virtual void Release() = 0;
  // The mouse moved with no button down, and left the view.
  virtual void Hover(const ViewInput&) {}
  virtual void Leave() {}
  // One of the tool keys ([ ] - =) while the tool claims the button; true when it took it.
  virtual bool Key(char) { return false; }
  // The tool keys are the tool's while it claims the button (otherwise they type as usual).
  virtual bool TakesKeys() const { return false; }
  virtual std::optional<ToolOverlay> Overlay() const { return std::nullopt; }
  // Its window shows what a press, drag or release changes (a light's position), so it is told
  // after each; other windows are told only when a tool key changed the tool.
  virtual bool ShowsGestures() const { return false; }
  // Another project came in: what a press began goes without a step.
  virtual void Drop() { Leave(); }
};
