// A stroke in the Terrain Builder as a file-bound editor would end it: the canvas saved as the
// project's heightmap and the whole terrain rebuilt from that file. The yardstick the in-memory
// undo and sculpt release are read against; the save alone is the baseline of the same run.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdlib>

#include "builder/BrushPainting.h"
#include "builder/LevelPicture.h"
#include "platform/ProgramFolder.h"
#include "terrain/ELandScape.h"
#include "terrain/HeightmapFile.h"
#include "terrain/TerrainLoad.h"

namespace {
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

  void Save() const { SaveHeightmapPicture(canvas.Image(), ResolveStoredPath("\\bench.hmp")); }

  QTemporaryDir home;
  LevelPicture canvas{81, 81};
  ELandScape landscape;
};

// Both wait on the disk far longer than they compute: their iterations are counted by the clock
// on the wall, or filling the minimum time with CPU time takes close to a minute.
void BM_PainterSaveOnly(benchmark::State& state) {
  Stroke stroke;
  for (auto _ : state) stroke.Save();
}
BENCHMARK(BM_PainterSaveOnly)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_PainterReleaseRebuild(benchmark::State& state) {
  Stroke stroke;
  for (auto _ : state) {
    stroke.Save();
    LoadTerrain(stroke.landscape, std::nullopt, "\\bench.hmp");
  }
  benchmark::DoNotOptimize(stroke.landscape.Vertices().data());
}
BENCHMARK(BM_PainterReleaseRebuild)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly();
}  // namespace
