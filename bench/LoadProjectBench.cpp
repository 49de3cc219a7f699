// Opening a project of 10 000 (and 50 000) placed objects of one 12-triangle model with one texture, and
// checking it as the batch tool does; the baseline is reading the same file's records alone.
// Each open is timed in a process of its own (see OpenInFreshProcess). Counters: cpu_ms, the
// open's CPU time on every core; faults, the pages the system had to hand over (each costs
// microseconds here); heap_MB, the memory the loaded scene holds. The same open through the editor,
// on its worker, with stall_ms: the longest the window's thread went without running its 5 ms
// timer (compare its time with BM_LoadProject10k's).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>

#include "ProjectBenchFolder.h"
#include "QuietEditor.h"
#include "app/document/Editor.h"
#include "objects/EObject.h"
#include "platform/BackgroundTask.h"
#include "platform/ItemReader.h"
#include "project/ProjectCheck.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecords.h"
#include "project/Scene.h"

namespace {
constexpr int kObjects = 10000;

// The full path of a project placing `count` objects; its model and the project are written on
// first use.
std::string ManyObjectProject(const ProjectBenchFolder& folder, int count) {
  const std::string path =
      (folder.Path() / (count == kObjects ? std::string("tenk.qorv") : std::to_string(count) + ".qorv"))
          .string();
  if (std::filesystem::exists(path)) return path;
  std::ofstream model(folder.Path() / "box12.vtr", std::ios::binary);
  model << "\"M\",\"\\skin1.bmp\"\r\n\"A\",\"Box\"\r\n";
  for (int t = 0; t < 12; ++t) {
    model << "T," << t << ",0,0," << t + 1 << ",0,0," << t << ",10,5,0,0,.5,.25,1,1,1\r\n";
  }
  std::ofstream project(path, std::ios::binary);
  project << "\"m\",\"\\hills.hmp\",\"\\blood ground.bmp\"\r\n";
  for (int k = 0; k < count; ++k) {
    project << "\"o\",\"\\box12.vtr\"," << 200 * (k % 100) << ",40," << 200 * (k / 100) << ",0,0,1\r\n";
  }
  project << "\"a\",\"Many objects\"\r\n\"c\",11850,3000,-1200,0,-.4226183,.9063078,80\r\n";
  return path;
}

std::string TenThousandProject(const ProjectBenchFolder& folder) {
  return ManyObjectProject(folder, kObjects);
}

// What one open measured, in the process that made it.
struct OpenFigures {
  bool loaded = false;
  double seconds = 0, cpuSeconds = 0, heldMB = 0;
  long faults = 0;
};

double CpuSeconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

OpenFigures OpenAndMeasure(const std::string& path, int count) {
  OpenFigures figures;
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  const std::size_t heapBefore = mallinfo2().uordblks;
  const auto start = std::chrono::steady_clock::now();
  Scene scene;
  figures.loaded = LoadProject(scene, path).empty() && scene.ObjectCount() == count;
  figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  getrusage(RUSAGE_SELF, &after);
  figures.cpuSeconds = CpuSeconds(after) - CpuSeconds(before);
  figures.heldMB = static_cast<double>(mallinfo2().uordblks - heapBefore) / (1 << 20);
  figures.faults = after.ru_minflt - before.ru_minflt;
  return figures;
}

// Each open runs in a process of its own, as the first open of a newly started editor does: it
// hands back every free page it was born with, so whatever this process did before (a heap full
// of holes from earlier benchmarks) cannot make the smaller project's open warm and the
// larger's cold. The child's figures come back through a pipe; freeing its scene costs nothing.
OpenFigures OpenInFreshProcess(const std::string& path, int count) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    malloc_trim(0);
    // The child only ever leaves here: a failed open reports nothing, which the parent reads as
    // not loaded.
    try {
      const OpenFigures figures = OpenAndMeasure(path, count);
      const bool sent = ::write(pipeEnds[1], &figures, sizeof figures) == sizeof figures;
      ::_exit(sent ? 0 : 1);
    } catch (...) {
      ::_exit(1);
    }
  }
  ::close(pipeEnds[1]);
  OpenFigures figures;
  if (child < 0 || ::read(pipeEnds[0], &figures, sizeof figures) != sizeof figures) figures = {};
  ::close(pipeEnds[0]);
  if (child > 0) ::waitpid(child, nullptr, 0);
  return figures;
}

void LoadManyObjects(benchmark::State& state, int count) {
  const ProjectBenchFolder& folder = ProjectBenchFolder::Get();
  ProjectBenchFolder::HomeOverride home(folder);
  const std::string path = ManyObjectProject(folder, count);
  OpenFigures sum;
  for (auto _ : state) {
    const OpenFigures figures = OpenInFreshProcess(path, count);
    if (!figures.loaded) {
      state.SkipWithError("the project did not load all its objects");
      break;
    }
    state.SetIterationTime(figures.seconds);
    sum.cpuSeconds += figures.cpuSeconds;
    sum.faults += figures.faults;
    sum.heldMB = figures.heldMB;
  }
  const auto perOpen = benchmark::Counter::kAvgIterations;
  state.counters["cpu_ms"] = benchmark::Counter(1000 * sum.cpuSeconds, perOpen);
  state.counters["faults"] = benchmark::Counter(static_cast<double>(sum.faults), perOpen);
  state.counters["heap_MB"] = sum.heldMB;
}

void BM_LoadProject10k(benchmark::State& state) { LoadManyObjects(state, kObjects); }
BENCHMARK(BM_LoadProject10k)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Five times the objects: opening grows no faster than the objects do.
void BM_LoadProject50k(benchmark::State& state) { LoadManyObjects(state, 5 * kObjects); }
BENCHMARK(BM_LoadProject50k)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_CheckProject10k(benchmark::State& state) {
  const ProjectBenchFolder& folder = ProjectBenchFolder::Get();
  ProjectBenchFolder::HomeOverride home(folder);
  const std::string path = TenThousandProject(folder);
  for (auto _ : state) {
    if (!CheckProject(path).empty()) state.SkipWithError("check found problems");
  }
}
BENCHMARK(BM_CheckProject10k)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoadProject10kRecordsBaseline(benchmark::State& state) {
  const ProjectBenchFolder& folder = ProjectBenchFolder::Get();
  ProjectBenchFolder::HomeOverride home(folder);
  const std::string path = TenThousandProject(folder);
  for (auto _ : state) {
    ItemReader reader = ItemReader::FromFile(path);
    benchmark::DoNotOptimize(ReadProjectRecords(reader));
  }
}
void BM_OpenProject10kStall(benchmark::State& state) {
  const ProjectBenchFolder& folder = ProjectBenchFolder::Get();
  QuietEditor quiet(folder);
  Editor& editor = *quiet.editor;
  const std::string path = TenThousandProject(folder);

  using Clock = std::chrono::steady_clock;
  double worstMs = 0;
  for (auto _ : state) {
    QObject iteration;  // the connections of this open go with it
    Clock::time_point last = Clock::now();
    auto tick = [&] {
      const Clock::time_point now = Clock::now();
      worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(now - last).count());
      last = now;
    };
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, &iteration, tick);
    bool ended = false, done = false;
    QObject::connect(&editor.Work(), &BackgroundTask::ended, &iteration,
                     [&](bool d) { ended = true, done = d; });
    timer.start();
    last = Clock::now();
    if (!editor.OpenProject(path, false)) {
      state.SkipWithError("the open did not start");
      break;
    }
    while (!ended) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    tick();  // up to the moment the project is in
    if (!done || editor.CurrentScene().ObjectCount() != kObjects) {
      state.SkipWithError("the project did not load its 10 000 objects");
      break;
    }
  }
  state.counters["stall_ms"] = worstMs;
}
BENCHMARK(BM_OpenProject10kStall)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK(BM_LoadProject10kRecordsBaseline)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
}  // namespace
