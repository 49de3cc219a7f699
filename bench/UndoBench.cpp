// Undo of a Terrain Builder stroke, next to the stroke's own end (BM_PainterReleaseRebuild in
// the same run), and the memory a long painting session's history holds.
#include <benchmark/benchmark.h>

#include <QUndoStack>
#include <cstdlib>
#include <stdexcept>

#include "app/document/ChangeHeightmapCommand.h"
#include "builder/BrushPainting.h"
#include "builder/LevelPicture.h"
#include "project/Scene.h"
#include "terrain/ELandScape.h"
#include "terrain/HeightMap.h"

namespace {
LevelPicture HillBrush() {
  LevelPicture hill(33, 33);
  for (int i = 1; i <= BrushSpan; ++i)
    for (int j = 1; j <= BrushSpan; ++j)
      hill.SetLevel(i, j, LevelPicture::Neutral + 20 - (std::abs(i - 16) + std::abs(j - 16)) / 2);
  return hill;
}

// A project with its terrain built from the canvas, and a history.
struct PaintingSession {
  PaintingSession() {
    scene.Project.ProjectHeightFile = "\\bench.hmp";
    scene.Heightmap = canvas.Image().convertToFormat(QImage::Format_RGB32);
    scene.Landscape->Build(HeightsOf(scene.Heightmap), nullptr);
  }

  // Dabs the brush along a path from (x0, y0) to (x1, y1) and ends the stroke.
  void Stroke(int x0, int y0, int x1, int y1) {
    const int steps = 12;
    for (int s = 0; s <= steps; ++s)
      PaintBrush(canvas, brush, x0 + (x1 - x0) * s / steps, y0 + (y1 - y0) * s / steps);
    history.push(new ChangeHeightmapCommand(scene, canvas.Image(), "\\bench.hmp", outcome, "Paint Terrain"));
    if (outcome.failed) throw std::runtime_error(outcome.message.value_or("the stroke failed"));
  }

  Scene scene;
  LevelPicture canvas{81, 81};
  LevelPicture brush = HillBrush();
  CommandOutcome outcome;
  QUndoStack history;
};

void BM_UndoStroke(benchmark::State& state) {
  PaintingSession session;
  session.Stroke(0, 0, 80, 80);
  session.Stroke(0, 80, 80, 0);  // the history keeps this one as a difference
  for (auto _ : state) {
    session.history.undo();
    state.PauseTiming();
    session.history.redo();
    state.ResumeTiming();
  }
  if (session.outcome.message) state.SkipWithError(session.outcome.message->c_str());
  benchmark::DoNotOptimize(session.scene.Landscape->Vertices().data());
}
BENCHMARK(BM_UndoStroke)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_UndoHistoryMemory(benchmark::State& state) {
  for (auto _ : state) {
    PaintingSession session;
    for (int k = 0; k < 200; ++k) {
      // Paths across the canvas in changing directions.
      const int a = (k * 37) % 81, b = (k * 53 + 20) % 81;
      if (k % 2) {
        session.Stroke(0, a, 80, b);
      } else {
        session.Stroke(a, 0, b, 80);
      }
    }
    std::size_t bytes = 0;
    for (int i = 0; i < session.history.count(); ++i)
      bytes += static_cast<const EditorCommand*>(session.history.command(i))->Bytes();
    state.counters["history_bytes"] = static_cast<double>(bytes);
    state.counters["strokes"] = session.history.count();
  }
}
BENCHMARK(BM_UndoHistoryMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace
