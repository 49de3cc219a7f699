// The camera of the 3D view: what the project file stores and the frame reads.
#pragma once

#include "engine/VectorMath.h"

struct CameraState {
  D3DVECTOR CamPos{2800, 440, 13200};              // pivot point, world units, y up
  D3DVECTOR CamDir = VecNormalize({0.6f, 0, -1});  // unit view direction
  D3DVECTOR CamEye;                                // eye before ViewHeight; written by SetupView
  float ViewHeight = 80;                           // added to the eye and the look-at point
  float CamZoom = 0;                               // signed distance of the eye along CamDir
  double CamSpeed = 0;                             // speed slider value × 0.001
  float MoveForward = 0, MoveSide = 0;             // this frame's movement input
};
