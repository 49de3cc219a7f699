// Dragging a point light in the 3D view while the Lights window is open with it chosen: a press
// puts the light its height above the ground under the mouse, moves drag it (the shadows
// follow), and the release makes the drag one undo step of the document's lights.
#pragma once

#include <functional>

#include "app/editor/ViewTool.h"
#include "terrain/LightPlacement.h"

class LightsHost;
class Scene;

class LightTool : public ViewTool {
 public:
  // `lights` the document's lights; `scene` the open project. `chosen` the light the Lights
  // window chose (-1 for none or a closed window) and `height` the height it places at; `shown`
  // tells the window the light moved.
  LightTool(LightsHost& lights, std::function<const Scene&()> scene, std::function<int()> chosen,
            std::function<float()> height, std::function<void()> shown);

  // A light is chosen to drag.
  bool Ready() const { return chosen_() >= 0; }
  // True when a drag began: the chosen light is a point light and the pixel shows ground.
  bool Press(double x, double y, int width, int height, ToolKeys keys) override;
  // Off the terrain the light stays where it was.
  void Drag(double x, double y, int width, int height, ToolKeys keys) override;
  void Release() override;

 private:
  std::function<const Scene&()> scene_;
  std::function<int()> chosen_;
  std::function<float()> height_;
  std::function<void()> shown_;
  LightDrag drag_;
};
