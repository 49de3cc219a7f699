// The heightmap painter's brushes and the thumbnails on its brush buttons.
#pragma once

#include <QImage>

// 32 x 32 red levels around the neutral 127: a round bump of `peak` levels (negative digs),
// centred on pixel (16, 16), which the painter puts under the mouse. Green and blue are 0
// because the painter adds whole colour values.
QImage Brush(int peak);

// 32 x 32 cut through the ground showing a hill (raise) or a pit (not raise).
QImage BrushThumbnail(bool raise);
