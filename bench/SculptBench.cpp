// Sculpting the hilly terrain with two point lights and shadows on: one dab of the brush, with
// the cells it changed rebuilt, the shadows relit and the vertex buffer range written. Read
// against BM_TerrainInit and BM_Lighting of the same run.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "HillyTerrain.h"
#include "brushes/SculptStroke.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordingDevice.h"
#include "render/TerrainRenderer.h"
#include "terrain/TerrainLoad.h"

namespace {
struct LitHills {
  QTemporaryDir folder;
  RecordingDevice device;
  ELandScape land;
  TerrainRenderer renderer{device};
  QImage picture = HillyPicture();
  HeightArray heights{};

  LitHills() {
    device.SetRecording(false);
    const QString path = folder.filePath("hills.hmp");
    picture.save(path, "BMP");
    LoadTerrain(land, std::nullopt, StoredPathFor(path.toStdString()));
    land.SetLighting({{.Position = {6000, 5200, 17000}, .R = 200, .G = 180, .B = 160, .Kind = PointLight},
                      {.Position = {17000, 4500, 6000}, .R = 120, .G = 140, .B = 200, .Kind = PointLight}},
                     true);
    for (int r = 0; r < HeightsSize; ++r)
      for (int c = 0; c < HeightsSize; ++c) heights[r][c] = 12.0f * HillRed(c, r);
    renderer.Sync(land);
  }
};

// Each iteration: one dab in the middle of the terrain as a stroke's first, timed from the dab
// to the written buffer; the ground goes back between iterations, untimed.
void OneDab(benchmark::State& state, SculptMode tool, int radius, int strength = 50) {
  LitHills hills;
  const GroundBrush brush{
      .tool = tool, .radius = radius, .strength = strength, .falloff = SculptFalloff::Smooth};
  const BrushPoint middle{39.5, 39.5, static_cast<double>(HillRed(39, 39))};
  CornerBlock last;
  for (auto _ : state) {
    state.PauseTiming();
    hills.land.ChangeHeights(hills.heights, last);
    hills.renderer.Sync(hills.land);
    SculptStroke stroke(hills.picture, hills.land.GridSize(), 1);
    state.ResumeTiming();
    last = stroke.MoveTo(middle, brush, {});
    hills.land.ChangeHeights(stroke.Heights(), last);
    hills.renderer.Sync(hills.land);
  }
  benchmark::DoNotOptimize(hills.renderer.Buffer()->Bytes().data());
}

// A 16 × 16-cell range of heights changed and followed through the renderer, against the same
// change with the whole terrain rebuilt and uploaded. The heights go up and down in turn.
void HeightsChange(benchmark::State& state, const CornerBlock& rebuilt) {
  LitHills hills;
  hills.land.SetLighting({}, false);
  hills.renderer.Sync(hills.land);
  HeightArray raised = hills.heights;
  for (int r = 32; r < 48; ++r)
    for (int c = 32; c < 48; ++c) raised[r][c] += 300;
  bool up = false;
  for (auto _ : state) {
    up = !up;
    hills.land.ChangeHeights(up ? raised : hills.heights, rebuilt);
    hills.renderer.Sync(hills.land);
  }
  benchmark::DoNotOptimize(hills.renderer.Buffer()->Bytes().data());
}
void BM_TerrainCellsUpload(benchmark::State& state) { HeightsChange(state, {32, 32, 47, 47}); }
void BM_TerrainWholeUpload(benchmark::State& state) { HeightsChange(state, {0, 0, 79, 79}); }
BENCHMARK(BM_TerrainCellsUpload)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_TerrainWholeUpload)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_SculptDab(benchmark::State& state) { OneDab(state, SculptMode::Raise, 8); }
void BM_SmoothDab(benchmark::State& state) { OneDab(state, SculptMode::Smooth, 20); }
BENCHMARK(BM_SculptDab)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_SmoothDab)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Full strength: GroundBrush::DropletsPerDab (200) droplets in a disc of radius 8.
void BM_ErodeDab(benchmark::State& state) { OneDab(state, SculptMode::Erode, 8, GroundBrush::MaxStrength); }
BENCHMARK(BM_ErodeDab)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}  // namespace
