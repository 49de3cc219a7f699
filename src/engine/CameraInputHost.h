// What flying the camera needs from the window: the movement permission, the speed slider and
// the pause request of the Escape key.
#pragma once

class CameraInputHost {
 public:
  virtual ~CameraInputHost() = default;
  // True while the middle mouse button is held in the 3D view.
  virtual bool MovementAllowed() const = 0;
  virtual int SpeedSliderValue() const = 0;
  // Sets the speed slider, which updates CamSpeed at once as a user's change would.
  virtual void SetSpeedSliderValue(int value) = 0;
  virtual void EscapePressed() = 0;
};
