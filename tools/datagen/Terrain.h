// The default heightmap and the ground texture that every project stretches over its terrain.
#pragma once

#include <QImage>

// 81 x 81 pixels: every sample the terrain reads. The level is in red alone, green and blue 0,
// so that the heightmap painter adds brush offsets to plain levels.
QImage DefaultHeightmap();

// Earth and grass, seamless, 512 x 512.
QImage GroundTexture();
