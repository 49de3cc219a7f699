// What the Terrain Builder window hands to the editor: a finished stroke and the canvas saved
// under a new name. The editor turns both into undoable changes of the project.
#pragma once

#include <QImage>
#include <string>

class BuilderWindowHost {
 public:
  virtual ~BuilderWindowHost() = default;

  // A stroke ended (or "Ok" was pressed): `canvas` becomes the project's heightmap (written by
  // the project's Save) and the terrain follows. False when that could not be done; the problem was shown and the window
  // keeps the canvas, so nothing painted is lost.
  virtual bool CommitCanvas(const QImage& canvas) = 0;
  // "Save": `canvas` is written to `path` (a full path) at once, and becomes the project's
  // heightmap, the terrain following it. False when that was not done (the program's own data is
  // never written, or the file could not be); the user was told why.
  virtual bool SaveCanvasAs(const QImage& canvas, const std::string& path) = 0;
};
