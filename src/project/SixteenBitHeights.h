// A project's heights becoming 16-bit: the heightmap Save writes is then a 16-bit grey PNG, and
// the project's "m" record names it.
#pragma once

#include <QImage>
#include <string>

class Scene;

// The stored heightmap path for 16-bit heights in place of `stored`: itself when it names a PNG
// already, else the same name ending in ".png", or " 16-bit.png", " 16-bit 2.png", ... when a
// file of that name exists (it may be another project's).
std::string SixteenBitHeightmapName(const std::string& stored);

// `canvas` (16-bit) becomes the scene's heightmap, the terrain rebuilt where it changed and the
// stored path one for 16 bits; nothing is written.
void SetSixteenBitHeightmap(Scene& scene, const QImage& canvas);
