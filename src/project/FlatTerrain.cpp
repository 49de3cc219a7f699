#include "project/FlatTerrain.h"

#include <QImage>
#include <QTemporaryDir>

#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "terrain/ELandScape.h"

void BuildFlatTerrain(ELandScape& landscape) {
  // The terrain is built from heightmap pictures only, so give it a black one.
  QTemporaryDir folder;
  QString picturePath = folder.filePath("flat.bmp");
  QImage flat(81, 81, QImage::Format_RGB32);
  flat.fill(Qt::black);
  if (!folder.isValid() || !flat.save(picturePath, "BMP")) {
    throw FileError(picturePath.toStdString(), "cannot write the flat heightmap");
  }
  std::string stored = StoredPathFor(picturePath.toStdString());
  try {
    landscape.Init("\\blood ground.bmp", stored);
  } catch (const FileError&) {
    landscape.Init(ELandScape::KeepTexture, stored);
  }
}
