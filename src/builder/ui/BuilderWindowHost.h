// What the Terrain Builder window hands to the editor: a finished stroke and a heightmap saved
// under a new name. The editor turns both into undoable changes of the project.
#pragma once

#include <QImage>
#include <string>

class BuilderWindowHost {
 public:
  virtual ~BuilderWindowHost() = default;

  // A stroke ended (or "Ok" was pressed): `canvas` becomes the project's heightmap and the
  // terrain is rebuilt. False when that could not be done; the problem was shown and the window
  // keeps the canvas, so nothing painted is lost.
  virtual bool CommitCanvas(const QImage& canvas) = 0;
  // False (and the user told why) for a file "Save" must not write: the program's own data.
  virtual bool MayWriteHeightmap(const std::string& path) = 0;
  // "Save" wrote the canvas to the file `stored` names: the project now uses that heightmap.
  virtual void HeightmapSavedAs(const std::string& stored) = 0;
};
