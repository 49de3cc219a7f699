// How long an open of a project whose 300 shadowed point lights are being baked takes to stop:
// from Cancel until the worker has stopped (Arg 0), and from the moment the editor is closed
// until it is gone (Arg 1), against closing an idle editor (the baseline). The cancel comes
// 150 ms into the bake, mid-light. The times are those of the stop alone (manual time).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <fstream>
#include <string>

#include "ProjectBenchFolder.h"
#include "QuietEditor.h"
#include "platform/BackgroundTask.h"

namespace {
constexpr int kShadowedLights = 300;

std::string ShadowedProject(const ProjectBenchFolder& folder) {
  const std::string path = (folder.Path() / "shadowed300.qorv").string();
  std::ofstream project(path, std::ios::binary);
  project << "\"m\",\"\\hills.hmp\",\"\\blood ground.bmp\"\r\n";
  for (int k = 0; k < kShadowedLights; ++k) {
    project << "\"l\",1," << 500 + 1300 * (k % 18) << ",4000," << 500 + 1300 * (k / 18)
            << ",0,0,0,60,50,40\r\n";
  }
  project << "\"s\",1\r\n\"a\",\"Shadowed\"\r\n";
  return path;
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Starts the open and returns once the worker has been baking for 150 ms; false when it never
// got there.
bool OpenIntoTheBake(Editor& editor, const std::string& path) {
  bool baking = false, ended = false;
  QObject watch;
  QObject::connect(&editor.Work(), &BackgroundTask::progressed, &watch,
                   [&](const QString& text, double) { baking = baking || text == "Loading...Shadows"; });
  QObject::connect(&editor.Work(), &BackgroundTask::ended, &watch, [&] { ended = true; });
  if (!editor.OpenProject(path, false)) return false;
  while (!baking && !ended) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  QThread::msleep(150);
  return baking && editor.Busy();
}

void BM_OpenStopsDuringShadowBake(benchmark::State& state) {
  const ProjectBenchFolder& folder = ProjectBenchFolder::Get();
  const bool close = state.range(0) == 1;
  for (auto _ : state) {
    QuietEditor quiet(folder);
    if (!OpenIntoTheBake(*quiet.editor, ShadowedProject(folder))) {
      state.SkipWithError("the open never reached its shadow bake");
      break;
    }
    const Clock::time_point start = Clock::now();
    if (close) {
      quiet.editor.reset();
    } else {
      quiet.editor->CancelWork();
      if (quiet.editor->WaitForWork()) state.SkipWithError("the cancelled open was taken in");
    }
    state.SetIterationTime(SecondsSince(start));
  }
}
BENCHMARK(BM_OpenStopsDuringShadowBake)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

void BM_CloseIdleEditorBaseline(benchmark::State& state) {
  const ProjectBenchFolder& folder = ProjectBenchFolder::Get();
  for (auto _ : state) {
    QuietEditor quiet(folder);
    const Clock::time_point start = Clock::now();
    quiet.editor.reset();
    state.SetIterationTime(SecondsSince(start));
  }
}
BENCHMARK(BM_CloseIdleEditorBaseline)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
}  // namespace
