// The terrain's light bake over the hilly terrain: the bake the terrain does against the one
// ray per vertex full scan that defines its colours, one moved light relit and uploaded, shadows
// turned on at once and on a worker, and the memory a bake of many lights keeps.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "HillyTerrain.h"
#include "platform/BackgroundTask.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordingDevice.h"
#include "render/TerrainRenderer.h"
#include "terrain/LightBake.h"
#include "terrain/TerrainLoad.h"
#include "terrain/TerrainRays.h"

namespace {
const LightSource BakeLights[] = {
    {.Position = {6000, 5200, 17000}, .R = 200, .G = 180, .B = 160, .Kind = PointLight},
    {.Direction = {0.55f, -0.6f, 0.2f}, .R = 230, .G = 220, .B = 200, .Kind = DirectionalLight},
};

std::vector<uint32_t> Colours(const TerrainMesh& mesh) {
  std::vector<uint32_t> colours;
  for (const LitVertex& v : mesh.VertexList()) colours.push_back(v.color);
  return colours;
}

// The full scan's colours, kept to check that the terrain's bake gives the very same ones.
std::vector<uint32_t> fullScanColours;

void BM_LightingFullScan(benchmark::State& state) {
  TerrainMesh mesh;
  for (auto _ : state) {
    state.PauseTiming();
    mesh = HillyMesh();
    state.ResumeTiming();
    BakeLighting(mesh, BakeLights, RayCollisionFullScan);
  }
  fullScanColours = Colours(mesh);
}
void BM_Lighting(benchmark::State& state) {
  TerrainMesh mesh;
  for (auto _ : state) {
    state.PauseTiming();
    mesh = HillyMesh();
    LightBake bake;
    state.ResumeTiming();
    bake.Apply(mesh, BakeLights);
  }
  if (!fullScanColours.empty() && Colours(mesh) != fullScanColours) {
    state.SkipWithError("the terrain's bake gave other colours than the full scan");
  }
}
BENCHMARK(BM_LightingFullScan)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Lighting)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// A terrain built from the hilly heightmap, drawn on a recording device that keeps no calls.
struct HillyLandscape {
  QTemporaryDir folder;
  RecordingDevice device;
  ELandScape land;
  TerrainRenderer renderer{device};
  HillyLandscape() {
    device.SetRecording(false);
    const QString path = folder.filePath("hills.hmp");
    HillyPicture().save(path, "BMP");
    LoadTerrain(land, std::nullopt, StoredPathFor(path.toStdString()));
    renderer.Sync(land);
  }
};

// `count` point lights in rows above the terrain, 2000 units over the ground's highest point.
std::vector<LightSource> PointLights(int count) {
  std::vector<LightSource> lights;
  const int perRow = std::max(1, static_cast<int>(std::ceil(std::sqrt(count))));
  for (int k = 0; k < count; ++k) {
    const float x = 1000 + 21700.0f * (k % perRow) / perRow, z = 1000 + 21700.0f * (k / perRow) / perRow;
    lights.push_back({.Position = {x, 5000, z}, .R = 120, .G = 110, .B = 100, .Kind = PointLight});
  }
  return lights;
}

// A light dragged: each iteration moves one of 8 point lights, relights and uploads.
void BM_RelightOneLight(benchmark::State& state) {
  HillyLandscape hills;
  std::vector<LightSource> lights = PointLights(8);
  hills.land.SetLighting(lights, true);
  int step = 0;
  for (auto _ : state) {
    lights[3].Position.x = 9000 + 150.0f * (++step % 2);
    hills.land.SetLighting(lights, true);
    hills.renderer.Sync(hills.land);
    benchmark::DoNotOptimize(hills.renderer.Buffer()->Bytes().data());
  }
  if (hills.land.Bake().LastTraced() != 1) state.SkipWithError("more than the moved light was traced");
}
BENCHMARK(BM_RelightOneLight)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// "Use Shadows" turned on with 16 point lights, each light traced afresh and the colours
// uploaded: on the window's thread (the baseline), and baked aside on a worker and taken in, as
// the editor does. The second should cost about the CPU of the first.
constexpr int ShadowLights = 16;

void BM_ShadowsOnAtOnce(benchmark::State& state) {
  HillyLandscape hills;
  const std::vector<LightSource> lights = PointLights(ShadowLights);
  for (auto _ : state) {
    state.PauseTiming();
    hills.land.SetLighting(lights, false);
    hills.renderer.Sync(hills.land);
    state.ResumeTiming();
    hills.land.SetLighting(lights, true);
    hills.renderer.Sync(hills.land);
  }
  if (hills.land.Bake().LastTraced() != ShadowLights) state.SkipWithError("not every light was traced");
}
BENCHMARK(BM_ShadowsOnAtOnce)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_ShadowsOnWorker(benchmark::State& state) {
  HillyLandscape hills;
  const std::vector<LightSource> lights = PointLights(ShadowLights);
  BackgroundTask task;
  bool failed = false;
  for (auto _ : state) {
    state.PauseTiming();
    hills.land.SetLighting(lights, false);
    hills.renderer.Sync(hills.land);
    state.ResumeTiming();
    auto aside = std::make_shared<LightingAside>(hills.land.CopyForBake(lights, true));
    task.Start(
        "Loading...Shadows",
        [&hills, aside](Progress& progress) -> BackgroundTask::Finish {
          ELandScape::BakeAside(*aside, progress);
          return [&hills, aside] { hills.land.TakeLighting(std::move(*aside)); };
        },
        [&failed](std::exception_ptr) { failed = true; });
    if (!task.Wait()) failed = true;
    hills.renderer.Sync(hills.land);
  }
  if (failed || hills.land.Bake().FreshTraces(lights) != 0 || !hills.land.UseShadows())
    state.SkipWithError("the bake was not taken in");
}
BENCHMARK(BM_ShadowsOnWorker)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// 256 point lights baked at once; reports what the bake keeps and how far the process's peak
// memory rose.
void BM_Bake256Lights(benchmark::State& state) {
  HillyLandscape hills;
  const std::vector<LightSource> lights = PointLights(256);
  const long before = PeakKilobytes();
  for (auto _ : state) hills.land.SetLighting(lights, true);
  state.counters["bake_MB"] = hills.land.Bake().MemoryBytes() / 1e6;
  state.counters["peak_rise_MB"] = (PeakKilobytes() - before) / 1e3;
}
BENCHMARK(BM_Bake256Lights)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}  // namespace
