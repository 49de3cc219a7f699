// What the engine's start-up needs from the window that shows the 3D view: the status banner
// and the device drawing into the view.
#pragma once

#include <string>

class GraphicsDevice;

class EngineHost {
 public:
  virtual ~EngineHost() = default;
  // The caption of the loading banner.
  virtual void SetLoadingText(const std::string& text) = 0;
  // The device drawing into the 3D view, owned by the host; nullptr when none can be made.
  virtual GraphicsDevice* CreateDevice() = 0;
};
