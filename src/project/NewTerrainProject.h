// The files of a new terrain project: a flat heightmap and a project file naming it.
#pragma once

#include <string>

// The new project's heightmap: 80 × 80 pixels, all black (height level 0 everywhere); an 8-bit
// bitmap, or a 16-bit grey PNG for a project of 16-bit heights.
constexpr int NewHeightmapSize = 80;

// The project file of a new terrain project: the "m" record with the stored heightmap path and
// the standard texture "\blood ground.bmp", then the "a" record with the name. A name holding a
// double quote could not be read back whole, so it raises a FileError naming `projectPath`.
std::string NewProjectText(const std::string& storedHeightmap, const std::string& name,
                           const std::string& projectPath);

// Writes the flat heightmap at `heightmapPath` and the project file at `projectPath` naming it
// relative to the program folder ("..\" components when it lies outside), as one: when either
// cannot be written both files are as they were. Raises a FileError naming the file that could
// not be written.
void WriteNewTerrainProject(const std::string& projectPath, const std::string& heightmapPath,
                            const std::string& name, bool sixteenBitHeights = false);
