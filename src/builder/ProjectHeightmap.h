// What a stroke ends with: the canvas replaces the project's heightmap file and the terrain is
// rebuilt from that file.
#pragma once

#include <QImage>

class TerrainBuilderHost;

// Saves `canvas` to the file the project's ProjectHeightFile names in the program folder.
// Raises a FileError when the project names no file or the file cannot be written.
void WriteProjectHeightmap(const QImage& canvas, const TerrainBuilderHost& host);
// Rebuilds the terrain from the project's heightmap, keeping its texture. Raises a FileError
// (the terrain then stays as it was).
void RebuildFromProjectHeightmap(TerrainBuilderHost& host);
