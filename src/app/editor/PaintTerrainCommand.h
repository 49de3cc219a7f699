// A Terrain Builder stroke (press to release, or "Ok") or its "Save": the canvas becomes the
// project's heightmap file, possibly under a new name, and the terrain is rebuilt from it.
//
// The history holds little per stroke: the compressed difference to the picture written before.
// Only where the file's earlier contents are not a picture the editor wrote (the first stroke
// after loading, a new heightmap file) the command keeps the file's old bytes and the new
// picture whole, so that undoing gives back the file byte for byte.
#pragma once

#include <QByteArray>
#include <optional>
#include <string>

#include "app/editor/EditorCommand.h"
#include "app/editor/HeightmapDocument.h"
#include "builder/CanvasDiff.h"

class Scene;

class PaintTerrainCommand : public EditorCommand {
 public:
  // `canvas` is what the heightmap is to become; `storedAfter` the heightmap path it goes to
  // (the project's own, or a new one chosen for it).
  PaintTerrainCommand(Scene& scene, HeightmapDocument& heightmap, const QImage& canvas,
                      std::string storedAfter, CommandOutcome& outcome,
                      const QString& text = "Paint Terrain");

  // Bytes the command holds.
  std::size_t Bytes() const override;
  bool ChangesHeightmap() const override { return true; }

 protected:
  void Do() override;
  void Undo() override;

 private:
  void WritePicture(const QImage& picture, const std::string& stored);
  void Rebuild(const std::string& stored);

  Scene& scene_;
  HeightmapDocument& heightmap_;
  std::string storedBefore_, storedAfter_;
  CanvasDiff diff_;                       // when the earlier picture is one the editor wrote
  QImage whole_;                          // otherwise: the new picture,
  QImage pictureBefore_;                  // the document's picture before,
  std::optional<QByteArray> fileBefore_;  // and the target file's bytes before, when it existed
};
