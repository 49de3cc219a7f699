// Painted ground layers: one paint dab (read against BM_TerrainWholeUpload of the same run) and
// the terrain JMS export with 8 layers (read against BM_ExportTerrainJms).
#include <benchmark/benchmark.h>

#include "ProjectBenchFolder.h"
#include "builder/GroundPaint.h"
#include "export/TerrainExport.h"
#include "terrain/ELandScape.h"
#include "terrain/TerrainLoad.h"

namespace {
// `count` layers, each painted in a band of its own so that every triangle's choice is real work.
GroundLayers BandedLayers(int count) {
  GroundLayers layers(static_cast<std::size_t>(count));
  for (int r = 0; r < WeightMapSize; ++r) {
    for (int c = 0; c < WeightMapSize; ++c) {
      const int band = (r + c) % (count + 1);
      if (band > 0)
        layers[band - 1].weights[WeightIndex(r, c)] = static_cast<uint8_t>(128 + (r * 7 + c) % 100);
    }
  }
  return layers;
}

// One 8-cell dab of full strength on layer 2 of 4 in the middle of the ground; the layers go back
// between iterations, untimed.
void BM_PaintDab(benchmark::State& state) {
  const GroundLayers start = BandedLayers(4);
  GroundLayers layers = start;
  SculptBrush brush;
  brush.radius = 8;
  brush.strength = 100;
  for (auto _ : state) {
    state.PauseTiming();
    layers = start;
    state.ResumeTiming();
    benchmark::DoNotOptimize(PaintGroundDab(layers, 2, 39.5, 39.5, brush, GroundPaintMode::Paint));
  }
  benchmark::DoNotOptimize(layers[1].weights.data());
}
BENCHMARK(BM_PaintDab)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_ExportTerrainJmsLayers(benchmark::State& state) {
  ProjectBenchFolder::HomeOverride home{ProjectBenchFolder::Get()};
  ELandScape land;
  LoadTerrain(land, "\\blood ground.bmp", "\\hills.hmp");
  const std::string out = (ProjectBenchFolder::Get().Path() / "layers.jms").string();
  const GroundLayers layers = BandedLayers(8);
  for (auto _ : state) ExportTerrainJms(land, "\t", out, layers);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(out)));
}
BENCHMARK(BM_ExportTerrainJmsLayers)->Unit(benchmark::kMillisecond);
}  // namespace
