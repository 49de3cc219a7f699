// What the Sculpt window tells the editor.
#pragma once

class SculptWindowHost {
 public:
  // The window opened (on) or closed: the sculpt tool claims the 3D view's left button while it
  // is open.
  virtual void SculptSwitched(bool on) = 0;

 protected:
  ~SculptWindowHost() = default;
};
