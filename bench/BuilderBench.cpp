// A stroke in the Terrain Builder ends with the canvas saved as the project's heightmap and the
// terrain rebuilt from it. The baseline is the save alone, measured in the same run.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

#include "builder/BrushPainting.h"
#include "builder/LevelPicture.h"
#include "builder/ProjectHeightmap.h"
#include "builder/TerrainBuilderHost.h"
#include "terrain/ELandScape.h"
#include "terrain/TerrainHost.h"

namespace {
class BenchHost : public TerrainBuilderHost {
 public:
  std::string ProjectHeightFile() const override { return "\\bench.hmp"; }
  void SetProjectHeightFile(const std::string&) override {}
  ELandScape& Landscape() override { return landscape; }

  NullTerrainHost terrainHost;
  ELandScape landscape{terrainHost};
};

// A canvas with some relief, and the program folder pointed at a fresh temporary folder.
struct Stroke {
  Stroke() {
    setenv("QORV_HOME", home.path().toLocal8Bit().constData(), 1);
    LevelPicture hill(33, 33);
    for (int i = 1; i <= BrushSpan; ++i)
      for (int j = 1; j <= BrushSpan; ++j)
        hill.SetLevel(i, j, LevelPicture::Neutral + 40 - std::abs(i - 16) - std::abs(j - 16));
    for (int k = 0; k < 81; k += 9) PaintBrush(canvas, hill, k, 80 - k);
  }
  ~Stroke() { unsetenv("QORV_HOME"); }

  QTemporaryDir home;
  LevelPicture canvas{81, 81};
  BenchHost host;
};

void BM_PainterSaveOnly(benchmark::State& state) {
  Stroke stroke;
  for (auto _ : state) WriteProjectHeightmap(stroke.canvas.Image(), stroke.host);
}
BENCHMARK(BM_PainterSaveOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_PainterReleaseRebuild(benchmark::State& state) {
  Stroke stroke;
  for (auto _ : state) {
    WriteProjectHeightmap(stroke.canvas.Image(), stroke.host);
    RebuildFromProjectHeightmap(stroke.host);
  }
  benchmark::DoNotOptimize(stroke.host.landscape.Vertices().data());
}
BENCHMARK(BM_PainterReleaseRebuild)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
}  // namespace
