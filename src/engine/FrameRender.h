// One frame of the 3D view: view and projection from the camera, clear, the texture-stage
// states every piece of geometry shares, the scene, present.
#pragma once

#include <functional>

#include "engine/CameraState.h"
#include "platform/GraphicsDevice.h"

// Writes camera.CamEye and sets the view and projection transforms.
void SetupView(GraphicsDevice& device, CameraState& camera);

// Draws and presents one frame; `renderScene` draws the terrain and then the objects inside the
// open scene.
void RenderFrame(GraphicsDevice& device, CameraState& camera,
                 const std::function<void(GraphicsDevice&)>& renderScene);
