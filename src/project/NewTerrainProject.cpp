#include "project/NewTerrainProject.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <filesystem>
#include <optional>

#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/ItemWriter.h"
#include "platform/ProgramFolder.h"

namespace {
std::string FlatHeightmapBitmap(const std::string& path) {
  QImage flat(NewHeightmapSize, NewHeightmapSize, QImage::Format_RGB32);
  flat.fill(Qt::black);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!flat.save(&buffer, "BMP")) throw FileError(path, "cannot encode the heightmap as a bitmap");
  return bytes.toStdString();
}

// The file's bytes, or nothing when there is no such file.
std::optional<std::string> ReadIfPresent(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.exists()) return std::nullopt;
  if (!file.open(QIODevice::ReadOnly)) {
    throw FileError(path, "cannot open the file for reading: " + file.errorString().toStdString());
  }
  return file.readAll().toStdString();
}

bool SameFile(const std::string& a, const std::string& b) {
  return QFileInfo(QString::fromStdString(a)).absoluteFilePath() ==
         QFileInfo(QString::fromStdString(b)).absoluteFilePath();
}
}  // namespace

std::string NewProjectText(const std::string& storedHeightmap, const std::string& name,
                           const std::string& projectPath) {
  for (const std::string* text : {&storedHeightmap, &name}) {
    if (text->find('"') != std::string::npos) {
      throw FileError(projectPath, "a project file cannot hold a double quote (\") in \"" + *text + "\"");
    }
  }
  ItemWriter writer;
  writer.Text("m").Text(storedHeightmap).Text("\\blood ground.bmp").EndRecord();
  writer.Text("a").Text(name).EndRecord();
  return writer.Contents();
}

void WriteNewTerrainProject(const std::string& projectPath, const std::string& heightmapPath,
                            const std::string& name) {
  if (SameFile(projectPath, heightmapPath)) {
    throw FileError(projectPath, "the project and its heightmap need two different files");
  }
  const std::string project = NewProjectText(StoredPathFor(heightmapPath), name, projectPath);
  const std::optional<std::string> previousHeightmap = ReadIfPresent(heightmapPath);
  WriteFileAtomically(heightmapPath, FlatHeightmapBitmap(heightmapPath));
  try {
    WriteFileAtomically(projectPath, project);
  } catch (const FileError&) {
    // No project names the new heightmap: put back what the file held before, or remove it.
    if (previousHeightmap) {
      WriteFileAtomically(heightmapPath, *previousHeightmap);
    } else {
      std::error_code ignored;  // the project's error is the one to report
      std::filesystem::remove(heightmapPath, ignored);
    }
    throw;
  }
}
