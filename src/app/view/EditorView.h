// What the 3D view needs from the window beside the document's needs: the camera controls of
// the keyboard poll, the keys held, whether frames reach the screen, the cursor and the loop's
// end. FrmMain implements it; tests use a fake.
#pragma once

#include "app/document/DocumentView.h"
#include "engine/CameraInput.h"
#include "platform/KeyCodes.h"

class EditorView : public DocumentView, public CameraInputHost {
 public:
  // The keys held right now, read once per frame.
  virtual const KeyState& HeldKeys() const = 0;
  // True when `device` draws into the view and reports each frame once it is on screen.
  virtual bool PresentsFrames(const GraphicsDevice* device) const = 0;
  // The mouse cursor shows again (the loop paused or resumed).
  virtual void ShowCursor() = 0;
  // The main loop was told to end while paused.
  virtual void LoopEnded() = 0;
};
