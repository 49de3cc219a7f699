// What the left button does in the 3D view: placing objects, sculpting or dragging a light. The
// main window hands the view's mouse (pixels of a view `width` × `height` as the last frame was
// drawn) and the tool keys to the tool in use.
#pragma once

#include <optional>

#include "platform/D3DTypes.h"

struct ToolKeys {
  bool ctrl = false;
  bool shift = false;
};

class ViewTool {
 public:
  virtual ~ViewTool() = default;

  // The left button went down at the pixel. True when the tool took the press: the moves and the
  // release up to the button's release are its own. A press no other tool takes places objects.
  virtual bool Press(double x, double y, int width, int height, ToolKeys keys) = 0;
  // The mouse moved with the left button down.
  virtual void Drag(double x, double y, int width, int height, ToolKeys keys) = 0;
  // The button came up: what the press began becomes one undo step.
  virtual void Release() = 0;
  // The mouse moved with no button down, and left the view.
  virtual void Hover(double, double, int, int) {}
  virtual void Leave() {}
  // One of the tool keys ([ ] - =) while the tool is in use; true when the tool took it.
  virtual bool Key(char) { return false; }
  // The tool keys are the tool's while it is in use (otherwise they type as usual).
  virtual bool TakesKeys() const { return false; }
  // A brush tool's ring on the ground: where it stands while the tool is on and the mouse is over
  // the terrain, and its radius in world units.
  virtual std::optional<D3DVECTOR> RingCentre() const { return std::nullopt; }
  virtual float RingRadius() const { return 0; }
};
