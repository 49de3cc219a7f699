// The height profiles beside the canvas: the row and the column under the mouse as bars.
#pragma once

#include <QImage>

#include "builder/LevelPicture.h"

constexpr int ProfileDepth = 41;  // pixels across the bars' growth direction

// The row Y of the canvas as vertical bars rising from the bottom edge (width × 41 pixels):
// level 0 marks only the bottom row, level 255 fills the whole height.
QImage FrontProfile(const LevelPicture& canvas, int Y);
// The column X of the canvas as horizontal bars growing from the left edge (41 × height).
QImage SideProfile(const LevelPicture& canvas, int X);
