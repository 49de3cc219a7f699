// Flying the camera: the keys read once per frame while the middle mouse button is held, the
// mouse look, the horizontal move, and the zoom and speed sliders.
#pragma once

#include "engine/CameraInputHost.h"
#include "engine/CameraState.h"
#include "platform/KeyCodes.h"

// Sets this frame's MoveForward and MoveSide from the keys, and flies up and down.
void PollInput(const KeyState& keys, CameraState& camera, CameraInputHost& host);

// Moves CamPos horizontally along CamDir (forward) or across it (side). When both are non-zero
// only the sideways step is taken.
void MoveCamera(CameraState& camera, float forward, float side);

// Turns CamDir by sin(yaw) about the vertical axis, then by sin(pitch) about the horizontal axis
// to its right; CamDir.y stays within ±0.9.
void MouseLook(CameraState& camera, float yaw, float pitch);

// One pixel of mouse motion turns by half a degree.
constexpr double MouseRadiansPerPixel = 0.017453292 / 2;

// The slider handlers.
void ZoomSliderChanged(CameraState& camera, int value);
void SpeedSliderChanged(CameraState& camera, int value);
