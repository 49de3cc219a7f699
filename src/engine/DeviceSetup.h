// Start-up of the renderer: the device with its fixed render states, fog, light 0 and ambient
// level, and the initial camera.
#pragma once

#include <cstdint>

#include "engine/CameraState.h"
#include "engine/EngineHost.h"
#include "platform/GraphicsDevice.h"

// The 32 bits of a float, as the float-valued render states take them.
uint32_t FloatToBits(float f);

// Linear fog from `start` to `end` in `color` (0xAARRGGBB).
void SetupFog(GraphicsDevice& device, float start, uint32_t color, float end);

// Light 0, the ambient level and the eye height.
void InitLighting(GraphicsDevice& device, CameraState& camera, EngineHost& host);

// Makes the device through the host and prepares it and the camera, reporting progress in the
// loading banner. Returns the device, or nullptr (leaving the camera alone) when the host could
// not make one.
GraphicsDevice* InitEngine(EngineHost& host, CameraState& camera);
