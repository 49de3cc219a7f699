// The end of a sculpt stroke, at the mouse release, on the hilly terrain lit by eight shadowed
// point lights: the stroke kept as one step of the document (the changed cells rebuilt and
// relit), against what a file-bound editor does there (write the heightmap file, rebuild the
// whole terrain from it and bake every light again).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QUndoStack>

#include "HillyTerrain.h"
#include "app/document/ChangeHeightmapCommand.h"
#include "brushes/SculptStroke.h"
#include "platform/ProgramFolder.h"
#include "project/Scene.h"
#include "terrain/HeightMap.h"
#include "terrain/HeightmapFile.h"
#include "terrain/TerrainLoad.h"

namespace {
struct LitScene {
  LitScene() {
    scene.Project.ProjectHeightFile = StoredPathFor(folder.filePath("hills.hmp").toStdString());
    scene.Heightmap = HillyPicture();
    std::vector<LightSource> lights;
    for (int k = 0; k < 8; ++k) {
      lights.push_back({.Position = {2500.0f + 2600.0f * k, 4000, 21000.0f - 2400.0f * k},
                        .R = 200,
                        .G = 180,
                        .B = 160,
                        .Kind = PointLight});
    }
    scene.Landscape->SetLighting(std::move(lights), true);
    scene.Landscape->Build(HeightsOf(scene.Heightmap), nullptr);
  }

  // A stroke across eight cells in the middle of the terrain, shown on the ground as it went;
  // `drawn` gathers the corners it changed.
  SculptStroke Stroke(CornerBlock* drawn = nullptr) {
    SculptStroke stroke(scene.Heightmap, scene.Landscape->GridSize(), 7);
    const GroundBrush brush{.tool = SculptMode::Raise, .radius = 2, .strength = 60};
    for (int k = 0; k <= 8; ++k) {
      const double row = 36 + k, column = 40;
      const CornerBlock changed =
          stroke.MoveTo(BrushPoint{row, column, HillRed(int(column), int(row)) * 1.0}, brush, {});
      scene.Landscape->ChangeHeights(stroke.Heights(), changed);
      if (drawn) drawn->Include(changed);
    }
    return stroke;
  }

  QTemporaryDir folder;
  Scene scene;
  CommandOutcome outcome;
  QUndoStack history;
};

// One stroke, drawn once; between releases, untimed, the step is undone and the stroke's ground
// drawn again as the mouse left it (one change of its corners, not its nine dabs again). That
// costs some 70 times the release, so the iterations are set rather than left to fill the
// benchmark's minimum time, which would take minutes.
void BM_SculptRelease(benchmark::State& state) {
  LitScene lit;
  CornerBlock drawn;
  const SculptStroke stroke = lit.Stroke(&drawn);
  for (auto _ : state) {
    lit.history.push(new ChangeHeightmapCommand(lit.scene, stroke.Result(),
                                                lit.scene.Project.ProjectHeightFile, lit.outcome,
                                                "Sculpt Terrain", true));
    state.PauseTiming();
    lit.history.undo();
    lit.scene.Landscape->ChangeHeights(stroke.Heights(), drawn);
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(lit.scene.Landscape->Vertices().data());
}
BENCHMARK(BM_SculptRelease)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_SculptReleaseWholeRebuild(benchmark::State& state) {
  LitScene lit;
  const std::string path = ResolveStoredPath(lit.scene.Project.ProjectHeightFile);
  SaveHeightmapPicture(lit.scene.Heightmap, path);
  for (auto _ : state) {
    state.PauseTiming();
    const QImage result = lit.Stroke().Result();
    state.ResumeTiming();
    SaveHeightmapPicture(result, path);
    LoadTerrain(*lit.scene.Landscape, std::nullopt, lit.scene.Project.ProjectHeightFile);
    state.PauseTiming();
    lit.scene.Landscape->Build(HeightsOf(lit.scene.Heightmap), nullptr);
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(lit.scene.Landscape->Vertices().data());
}
BENCHMARK(BM_SculptReleaseWholeRebuild)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
}  // namespace
