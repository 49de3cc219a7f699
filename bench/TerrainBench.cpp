// Terrain: a heightmap file to a filled vertex buffer, and the ray queries and light bake of
// the cell walk against the full scan that defines them, on the same hilly terrain.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <random>
#include <vector>

#include "platform/ProgramFolder.h"
#include "platform/RecordingDevice.h"
#include "terrain/ELandScape.h"
#include "terrain/TerrainRays.h"

namespace {
// Red level of heightmap pixel (x, y): rolling hills with a ridge, 0..255.
int HillRed(int x, int y) {
  const double hills =
      0.5 + 0.25 * std::sin(x * 0.21) * std::cos(y * 0.17) + 0.2 * std::sin((x + 2 * y) * 0.09);
  const double ridge = std::abs(x - y - 10) < 3 ? 0.3 : 0;
  return static_cast<int>(std::clamp(hills + ridge, 0.0, 1.0) * 255);
}

const TerrainMesh& HillyMesh() {
  static const TerrainMesh mesh = [] {
    HeightArray heights{};
    for (int r = 0; r < HeightsSize; ++r) {
      for (int c = 0; c < HeightsSize; ++c) heights[r][c] = 12.0f * HillRed(c, r);
    }
    TerrainMesh m;
    m.BuildMesh(heights, ELandScape::DefaultGridSize, ELandScape::DefaultCellSize);
    return m;
  }();
  return mesh;
}

void BM_TerrainInit(benchmark::State& state) {
  QTemporaryDir folder;
  QImage picture(81, 81, QImage::Format_RGB32);
  for (int y = 0; y < 81; ++y) {
    for (int x = 0; x < 81; ++x) picture.setPixel(x, y, qRgb(HillRed(x, y), 0, 0));
  }
  const QString path = folder.filePath("hills.hmp");
  picture.save(path, "BMP");
  const std::string stored = StoredPathFor(path.toStdString());
  RecordingDevice device;
  device.SetRecording(false);
  NullTerrainHost host;
  ELandScape land(device, host);
  for (auto _ : state) {
    land.Init(ELandScape::KeepTexture, stored);
    benchmark::DoNotOptimize(land.GetVertexBuffer()->Bytes().data());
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

const LightSource BakeLights[] = {
    {.Position = {6000, 5200, 17000}, .R = 200, .G = 180, .B = 160, .Kind = 1},
    {.Direction = {0.55f, -0.6f, 0.2f}, .R = 230, .G = 220, .B = 200, .Kind = 2},
};

std::vector<uint32_t> Colours(const TerrainMesh& mesh) {
  std::vector<uint32_t> colours;
  for (const LitVertex& v : mesh.VertexList()) colours.push_back(v.color);
  return colours;
}

// The full scan's colours, kept to check that the cell walk bakes the very same ones.
std::vector<uint32_t> fullScanColours;

template <RayQuery Ray>
TerrainMesh Bake(benchmark::State& state) {
  TerrainMesh mesh;
  for (auto _ : state) {
    state.PauseTiming();
    mesh = HillyMesh();
    state.ResumeTiming();
    BakeLighting(mesh, BakeLights, Ray);
  }
  return mesh;
}

void BM_LightingFullScan(benchmark::State& state) {
  fullScanColours = Colours(Bake<RayCollisionFullScan>(state));
}
void BM_Lighting(benchmark::State& state) {
  const std::vector<uint32_t> colours = Colours(Bake<RayCollision>(state));
  if (!fullScanColours.empty() && colours != fullScanColours) {
    state.SkipWithError("the cell walk baked other colours than the full scan");
  }
}
BENCHMARK(BM_LightingFullScan)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Lighting)->Unit(benchmark::kMillisecond);
}  // namespace
