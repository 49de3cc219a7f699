/*
 * Builds the two files of a new terrain project and writes them together. NewProjectText makes the
 * project text, HeightmapFileBytes makes the flat heightmap image, and WriteFilesAtomically writes
 * both. The same-file check and the quote check run before anything is written, so a refused path
 * or name leaves the disk untouched.
 */
#include "project/NewTerrainProject.h"

#include <QFileInfo>
#include <QImage>

#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/ItemWriter.h"
#include "platform/ProgramFolder.h"
#include "terrain/HeightmapFile.h"

namespace {
// Each path is made absolute and the two results are compared as text, so "a.bmp" and "./a.bmp"
// from the same working folder count as one file.
bool SameFile(const std::string& a, const std::string& b) {
  return QFileInfo(QString::fromStdString(a)).absoluteFilePath() ==
         QFileInfo(QString::fromStdString(b)).absoluteFilePath();
}
}  // namespace

std::string NewProjectText(const std::string& storedHeightmap, const std::string& name,
                           const std::string& projectPath) {
  // Both texts are checked and the message quotes the offending one; projectPath only labels the
  // error.
  for (const std::string* text : {&storedHeightmap, &name}) {
    if (text->find('"') != std::string::npos) {
      throw FileError(projectPath, "a project file cannot hold a double quote (\") in \"" + *text + "\"");
    }
  }
  ItemWriter writer;
  // The "m" record holds the key, the stored heightmap path and then the fixed texture path.
  writer.Text("m").Text(storedHeightmap).Text("\\blood ground.bmp").EndRecord();
  writer.Text("a").Text(name).EndRecord();
  return writer.Contents();
}

void WriteNewTerrainProject(const std::string& projectPath, const std::string& heightmapPath,
                            const std::string& name, bool sixteenBitHeights) {
  // Without this check the two writes would aim at one path, and one file's contents would replace
  // the other's.
  if (SameFile(projectPath, heightmapPath)) {
    throw FileError(projectPath, "the project and its heightmap need two different files");
  }
  const std::string project = NewProjectText(StoredPathFor(heightmapPath), name, projectPath);
  // Black is 0 in both formats, so either format gives level 0 everywhere.
  QImage flat(NewHeightmapSize, NewHeightmapSize,
              sixteenBitHeights ? QImage::Format_Grayscale16 : QImage::Format_RGB32);
  flat.fill(Qt::black);
  WriteFilesAtomically({{heightmapPath, HeightmapFileBytes(flat, heightmapPath)}, {projectPath, project}});
}
