// One application of a brush to the heightmap canvas.
#pragma once

#include "builder/LevelPicture.h"

// Brush pixels (1..BrushSpan, 1..BrushSpan) are used; pixel (BrushCentre, BrushCentre) lands
// on the mouse position.
constexpr int BrushSpan = 32;
constexpr int BrushCentre = 16;

// Moves every canvas pixel of the brush's footprint (X − 15 .. X + 16, Y − 15 .. Y + 16) by
// the brush level minus the neutral level, held within 0 and 255. Levels are read from the red
// channel only, so a grey picture paints like a red one. Brush pixels at the neutral level
// leave their canvas pixel exactly as it was, and pixels outside the canvas are skipped.
void PaintBrush(LevelPicture& canvas, const LevelPicture& brush, int X, int Y);
