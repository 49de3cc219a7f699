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

// The stored path of a new 16-bit heightmap beside the project saved at `projectPath` (a full
// path), named after it: "valley.qorv" -> "valley.png", or "valley 16-bit.png", ... when a file
// of that name exists.
std::string SixteenBitHeightmapBeside(const std::string& projectPath);

// `canvas` (16-bit) becomes the scene's heightmap, the terrain rebuilt where it changed, and the
// stored path one for 16 bits: SixteenBitHeightmapName of the old one, or, when the old one is
// the program's own `shippedHeightmap` (a stored path; that file is never written),
// SixteenBitHeightmapBeside the project at `projectPath`. Nothing is written.
void SetSixteenBitHeightmap(Scene& scene, const QImage& canvas, const std::string& projectPath,
                            const std::string& shippedHeightmap);
