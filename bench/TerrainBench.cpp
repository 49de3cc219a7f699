// Terrain: a heightmap file to a filled vertex buffer, and the ray queries of the cell walk
// against the full scan that defines them, on the same hilly terrain.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <random>
#include <vector>

#include "HillyTerrain.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordingDevice.h"
#include "render/TerrainRenderer.h"
#include "terrain/ELandScape.h"
#include "terrain/TerrainLoad.h"
#include "terrain/TerrainRays.h"

namespace {
void BM_TerrainInit(benchmark::State& state) {
  QTemporaryDir folder;
  const QString path = folder.filePath("hills.hmp");
  HillyPicture().save(path, "BMP");
  const std::string stored = StoredPathFor(path.toStdString());
  RecordingDevice device;
  device.SetRecording(false);
  ELandScape land;
  TerrainRenderer renderer(device);
  for (auto _ : state) {
    LoadTerrain(land, std::nullopt, stored);
    renderer.Sync(land);
    benchmark::DoNotOptimize(renderer.Buffer()->Bytes().data());
  }
}
BENCHMARK(BM_TerrainInit)->Unit(benchmark::kMillisecond);

struct Segment {
  D3DVECTOR start, end;
};

// The same 1000 segments for both ray benchmarks: from above the terrain down through it.
const std::vector<Segment>& Segments() {
  static const std::vector<Segment> segments = [] {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(-1000, 24700), high(3500, 8000), low(-200, 2500);
    std::vector<Segment> list;
    for (int i = 0; i < 1000; ++i)
      list.push_back({{across(rng), high(rng), across(rng)}, {across(rng), low(rng), across(rng)}});
    return list;
  }();
  return segments;
}

template <RayQuery Ray>
void RaysOverHills(benchmark::State& state) {
  const TerrainMesh& mesh = HillyMesh();
  for (auto _ : state) {
    int hits = 0;
    for (const Segment& s : Segments()) {
      D3DVECTOR out;
      hits += Ray(mesh, s.start, s.end, out) != 0;
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * Segments().size());
}

void BM_RayCollisionFullScan(benchmark::State& state) { RaysOverHills<RayCollisionFullScan>(state); }
void BM_RayCollision(benchmark::State& state) { RaysOverHills<RayCollision>(state); }
BENCHMARK(BM_RayCollisionFullScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RayCollision)->Unit(benchmark::kMillisecond);

}  // namespace
