/*
 * Writes a new heightmap picture to the project's file and rebuilds the terrain from it, keeping
 * enough to undo. The constructor keeps either a compact difference, or whole copies of the new
 * picture, the old picture and the target file's bytes. Do and Undo both write the file first,
 * then set the document's picture and the project's stored path, then rebuild. A failed rebuild is
 * reported and does not undo the write.
 */
#include "app/editor/PaintTerrainCommand.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "builder/HeightmapFile.h"
#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "project/Scene.h"
#include "terrain/ELandScape.h"

namespace {
// Gives nothing when no regular file stands at the path, so a new file has no old bytes to
// restore; an existing file that cannot be opened stops the command.
std::optional<QByteArray> BytesOf(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!QFileInfo(file).isFile()) return std::nullopt;
  if (!file.open(QIODevice::ReadOnly)) {
    throw FileError(path,
                    "cannot be read to keep its contents for undo: " + file.errorString().toStdString());
  }
  return file.readAll();
}
}  // namespace

PaintTerrainCommand::PaintTerrainCommand(Scene& scene, HeightmapDocument& heightmap, const QImage& canvas,
                                         std::string storedAfter, CommandOutcome& outcome,
                                         const QString& text)
    : EditorCommand(text, outcome),
      scene_(scene),
      heightmap_(heightmap),
      storedBefore_(scene.Project.ProjectHeightFile),
      storedAfter_(std::move(storedAfter)) {
  const QImage canvas32 = canvas.convertToFormat(QImage::Format_RGB32);
  const QImage& before = heightmap_.picture;
  // Example: the same path and 512×512 pictures on both sides keep only the difference; a new
  // path, an empty document picture or a changed size keeps everything whole.
  if (storedAfter_ == storedBefore_ && !before.isNull() && before.size() == canvas32.size()) {
    diff_ = CanvasDiff::Between(before, canvas32);
  } else {
    whole_ = canvas32;
    pictureBefore_ = before;
    fileBefore_ = BytesOf(ResolveStoredPath(storedAfter_));
  }
}

std::size_t PaintTerrainCommand::Bytes() const {
  std::size_t bytes = sizeof(*this) + diff_.Bytes() - sizeof(diff_);
  bytes +=
      static_cast<std::size_t>(whole_.sizeInBytes()) + static_cast<std::size_t>(pictureBefore_.sizeInBytes());
  if (fileBefore_) bytes += static_cast<std::size_t>(fileBefore_->capacity());
  return bytes + storedBefore_.capacity() + storedAfter_.capacity();
}

void PaintTerrainCommand::WritePicture(const QImage& picture, const std::string& stored) {
  SaveHeightmapPicture(picture, ResolveStoredPath(stored));
}

void PaintTerrainCommand::Rebuild(const std::string& stored) {
  try {
    scene_.Landscape->Init(ELandScape::KeepTexture, stored);
  } catch (const FileError& e) {
    Report(std::string(e.what()) + "\n\nThe heightmap file was written; the terrain was left as it was.");
  }
}

void PaintTerrainCommand::Do() {
  QImage after = whole_;
  if (after.isNull()) {
    // The difference is applied to the document's current picture, which must still be the one it
    // was taken against.
    after = heightmap_.picture.copy();
    diff_.ApplyTo(after);
  }
  try {
    WritePicture(after, storedAfter_);
  } catch (const FileError& e) {
    throw std::runtime_error(std::string(e.what()) + "\n\nThe heightmap was not saved.");
  }
  heightmap_.picture = after;
  scene_.Project.ProjectHeightFile = storedAfter_;
  Rebuild(storedAfter_);
}

void PaintTerrainCommand::Undo() {
  if (whole_.isNull()) {
    QImage before = heightmap_.picture.copy();
    diff_.ApplyTo(before);
    WritePicture(before, storedAfter_);
    heightmap_.picture = before;
  } else {
    // The file the stroke wrote gets its old bytes back; a file the stroke made stays, as the
    // user chose its name.
    if (fileBefore_) {
      const std::string path = ResolveStoredPath(storedAfter_);
      WriteFileAtomically(
          path, std::string_view(fileBefore_->constData(), static_cast<std::size_t>(fileBefore_->size())));
    }
    heightmap_.picture = pictureBefore_;
  }
  scene_.Project.ProjectHeightFile = storedBefore_;
  Rebuild(storedBefore_);
}
