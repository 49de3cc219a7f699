// The editor's whole-heightmap changes: 16-bit heights, an imported heightmap, erosion.
#include <utility>

#include "app/document/Editor.h"
#include "app/document/ReplaceHeightmapCommand.h"
#include "platform/BackgroundTask.h"
#include "project/Scene.h"
#include "project/SixteenBitHeights.h"
#include "terrain/Erosion.h"
#include "terrain/HeightLevels.h"
#include "terrain/HeightMap.h"

// True when the scene's heightmap picture already holds fine (16-bit) levels.
bool Editor::HasSixteenBitHeights() const { return HasFineLevels(scene_->Heightmap); }

bool Editor::UseSixteenBitHeights() {
  // Refused with no heightmap, or when the levels are already fine; WithFineLevels keeps each
  // height and changes only the precision.
  if (scene_->Heightmap.isNull() || HasSixteenBitHeights()) return false;
  return ReplaceHeightmap(WithFineLevels(scene_->Heightmap), "Use 16-bit Heights");
}

bool Editor::ReplaceHeightmap(const QImage& canvas, const QString& text) {
  // Strokes in progress become their own steps first, so this replacement follows them in the
  // history.
  EndGestures();
  if (RefusedWhileBusy() || scene_->Heightmap.isNull()) return false;
  std::string stored = scene_->Project.ProjectHeightFile;
  // 16-bit heights need a PNG; the program's own heightmap keeps its name, so that Save asks
  // for a file of the user's.
  if (HasFineLevels(canvas) && !HasFineLevels(scene_->Heightmap) && !IsShippedHeightmap(stored)) {
    stored = SixteenBitHeightmapName(stored);
  }
  // An identical picture under the same name counts as done with no history entry, so an unchanged
  // import leaves no empty step.
  if (canvas == scene_->Heightmap && stored == scene_->Project.ProjectHeightFile) return true;
  return Push(std::make_unique<ReplaceHeightmapCommand>(*scene_, canvas, stored, outcome_, text));
}

bool Editor::ErodeOnWorker(const ErosionSettings& settings, std::function<void(const QImage&)> done) {
  if (scene_->Heightmap.isNull()) return false;
  // The copy is taken on the calling thread and captured by value, so the worker never touches the
  // scene.
  const QImage before = WithFineLevels(scene_->Heightmap);
  return work_->Start(
      "Eroding...",
      [before, settings, done = std::move(done)](Progress& progress) -> BackgroundTask::Finish {
        const HeightArray heights = HeightsOf(before);
        // Heights are divided by HeightPerLevel, so the erosion works in levels: a height of 3 ×
        // HeightPerLevel enters as 3.0 and is multiplied back below.
        ErosionField field{HeightsSize, std::vector<double>(HeightsSize * HeightsSize)};
        for (int r = 0; r < HeightsSize; ++r)
          for (int c = 0; c < HeightsSize; ++c) field.At(r, c) = heights[r][c] / HeightPerLevel;
        ErodeTerrain(field, settings, &progress);
        HeightArray eroded{};
        for (int r = 0; r < HeightsSize; ++r)
          for (int c = 0; c < HeightsSize; ++c)
            eroded[r][c] = static_cast<float>(field.At(r, c) * HeightPerLevel);
        // The eroded heights become a canvas built with `before`.
        QImage result = CanvasOfHeights(eroded, before);
        // The returned step hands the canvas to `done` once the work ends; the scene and the
        // history stay unchanged.
        return [done, result = std::move(result)] { done(result); };
      },
      {});
}
