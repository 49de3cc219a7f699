// A whole new heightmap for the document: heights made 16-bit, a heightmap imported, the terrain
// eroded. The picture may change precision (8 to 16 bits), so both pictures are kept whole (an
// 81 × 81 picture is a few kilobytes). Doing and undoing rebuild the cells whose heights change;
// no file is written (Save writes the heightmap with the project).
#pragma once

#include <QImage>
#include <string>

#include "app/document/EditorCommand.h"
#include "terrain/GridBlock.h"

class Scene;

class ReplaceHeightmapCommand : public EditorCommand {
 public:
  // `after` becomes the scene's heightmap, named by `storedAfter` from then on.
  ReplaceHeightmapCommand(Scene& scene, QImage after, std::string storedAfter, CommandOutcome& outcome,
                          const QString& text);

  std::size_t Bytes() const override;
  bool ChangesHeightmap() const override { return true; }

 protected:
  void Do() override;
  void Undo() override;

 private:
  void Show(const QImage& picture, const std::string& stored);

  Scene& scene_;
  QImage before_, after_;
  std::string storedBefore_, storedAfter_;
  CornerBlock changed_;
};
