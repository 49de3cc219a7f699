// What the editor needs from the window that shows it: the status banner, the minimap, the
// device of the 3D view, the camera controls of the keyboard poll, the project
// wizard and the cursor. FrmMain implements it; tests use a fake.
#pragma once

#include "engine/CameraInput.h"
#include "engine/EngineHost.h"
#include "platform/KeyCodes.h"
class QImage;

class EditorView : public EngineHost, public CameraInputHost {
 public:
  // Shows the document's heightmap in the minimap, top-left aligned.
  virtual void ShowMinimap(const QImage& picture) = 0;
  // The keys held right now, read once per frame.
  virtual const KeyState& HeldKeys() const = 0;
  // True when `device` draws into the view and reports each frame once it is on screen.
  virtual bool PresentsFrames(const GraphicsDevice* device) const = 0;
  // Shows the project wizard without waiting for it.
  virtual void ShowWizard() = 0;
  // The mouse cursor shows again (the loop paused or resumed).
  virtual void ShowCursor() = 0;
  // The main loop was told to end while paused.
  virtual void LoopEnded() = 0;
};
