/*
 * Swaps the scene's heightmap picture and its stored path between two states kept whole. The
 * constructor reads the before state from the scene and works out once which corners differ. Do
 * and Undo both go through Show, which first rebuilds the landscape at those corners from the
 * picture's heights and then replaces the picture and the path.
 */
#include "app/document/ReplaceHeightmapCommand.h"

#include <utility>

#include "project/Scene.h"
#include "terrain/ELandScape.h"
#include "terrain/HeightMap.h"

ReplaceHeightmapCommand::ReplaceHeightmapCommand(Scene& scene, QImage after, std::string storedAfter,
                                                 CommandOutcome& outcome, const QString& text)
    : EditorCommand(text, outcome),
      scene_(scene),
      before_(scene.Heightmap),
      after_(std::move(after)),
      storedBefore_(scene.Project.ProjectHeightFile),
      storedAfter_(std::move(storedAfter)),
      changed_(ChangedCorners(before_, after_)) {}

std::size_t ReplaceHeightmapCommand::Bytes() const {
  // Counts the pixel bytes of both pictures and the reserved capacity of both strings on top of
  // the object itself.
  return sizeof(*this) + static_cast<std::size_t>(before_.sizeInBytes() + after_.sizeInBytes()) +
         storedBefore_.capacity() + storedAfter_.capacity();
}

void ReplaceHeightmapCommand::Show(const QImage& picture, const std::string& stored) {
  scene_.Landscape->ChangeHeights(HeightsOf(picture), changed_);
  scene_.Heightmap = picture;
  scene_.Project.ProjectHeightFile = stored;
}

void ReplaceHeightmapCommand::Do() { Show(after_, storedAfter_); }

void ReplaceHeightmapCommand::Undo() { Show(before_, storedBefore_); }
