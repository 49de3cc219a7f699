/*
 * Keeps a heightmap change as a difference between two pictures, the grid corners it changes, and
 * the stored heightmap name before and after. Do and Undo both apply that same difference to a
 * copy of the current heightmap. They rebuild only those corners of the landscape, then swap in
 * the picture and the name.
 */
#include "app/document/ChangeHeightmapCommand.h"

#include <utility>

#include "project/Scene.h"
#include "terrain/ELandScape.h"
#include "terrain/HeightLevels.h"
#include "terrain/HeightMap.h"

ChangeHeightmapCommand::ChangeHeightmapCommand(Scene& scene, const QImage& after, std::string storedAfter,
                                               CommandOutcome& outcome, const QString& text, bool shown)
    : EditorCommand(text, outcome),
      scene_(scene),
      storedBefore_(scene.Project.ProjectHeightFile),
      storedAfter_(std::move(storedAfter)),
      shown_(shown) {
  // The document keeps its precision: 16-bit levels stay 16-bit.
  const QImage matched =
      HasFineLevels(scene.Heightmap) ? WithFineLevels(after) : after.convertToFormat(QImage::Format_RGB32);
  // The difference is taken after matching the document's format, so that both pictures compare in
  // the same format.
  diff_ = CanvasDiff::Between(scene.Heightmap, matched);
  changed_ = ChangedCorners(scene.Heightmap, matched);
}

std::size_t ChangeHeightmapCommand::Bytes() const {
  return sizeof(*this) + diff_.Bytes() - sizeof(diff_) + storedBefore_.capacity() + storedAfter_.capacity();
}

void ChangeHeightmapCommand::Swap(const std::string& stored, bool rebuild) {
  QImage picture = scene_.Heightmap.copy();
  diff_.ApplyTo(picture);
  if (rebuild) scene_.Landscape->ChangeHeights(HeightsOf(picture), changed_);
  scene_.Heightmap = std::move(picture);
  scene_.Project.ProjectHeightFile = stored;
}

// std::exchange clears shown_, so only the first Do skips the rebuild; a redo after an undo
// rebuilds.
void ChangeHeightmapCommand::Do() { Swap(storedAfter_, !std::exchange(shown_, false)); }

void ChangeHeightmapCommand::Undo() { Swap(storedBefore_, true); }
