// A change of the terrain's heightmap in the document: a Terrain Builder stroke (press to
// release, or "Ok"), a sculpt stroke, or the builder's "Save", which may also name another
// heightmap file. Doing and undoing rebuild only the cells whose levels change; no file is
// written (Save writes the heightmap with the project).
//
// The history holds little per step: the compressed difference between the two pictures.
#pragma once

#include <QImage>
#include <string>

#include "app/document/EditorCommand.h"
#include "builder/CanvasDiff.h"
#include "terrain/GridBlock.h"

class Scene;

class ChangeHeightmapCommand : public EditorCommand {
 public:
  // `after` becomes the scene's heightmap (81 × 81), named by `storedAfter` from then on. With
  // `shown`, the terrain shows `after` already (a sculpt stroke, drawn as it went): the first
  // Do rebuilds nothing.
  ChangeHeightmapCommand(Scene& scene, const QImage& after, std::string storedAfter, CommandOutcome& outcome,
                         const QString& text, bool shown = false);

  std::size_t Bytes() const override;
  bool ChangesHeightmap() const override { return true; }

 protected:
  void Do() override;
  void Undo() override;

 private:
  void Swap(const std::string& stored, bool rebuild);

  Scene& scene_;
  std::string storedBefore_, storedAfter_;
  CanvasDiff diff_;      // undoes itself: applied again it gives the picture back
  CornerBlock changed_;  // the grid corners whose level differs
  bool shown_;           // the terrain shows the change already; only until the first Do
};
