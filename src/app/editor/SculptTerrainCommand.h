// A sculpt stroke in the 3D view, kept in the history as the Terrain Builder's strokes are: the
// stroke's picture becomes the project's heightmap file (possibly under a new name) and the
// terrain is rebuilt from it; only the changed rectangle is held once the editor has written
// the file before.
#pragma once

#include "app/editor/PaintTerrainCommand.h"

class SculptTerrainCommand : public PaintTerrainCommand {
 public:
  SculptTerrainCommand(Scene& scene, HeightmapDocument& heightmap, const QImage& canvas,
                       std::string storedAfter, CommandOutcome& outcome)
      : PaintTerrainCommand(scene, heightmap, canvas, std::move(storedAfter), outcome) {
    setText("Sculpt Terrain");
  }
};
