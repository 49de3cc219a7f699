// The level check of a hilly terrain with 100 placed objects, and the sealed export with true
// normals against the terrain JMS export (BM_ExportTerrainJms, in ExportBench.cpp).
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <numbers>

#include "ProjectBenchFolder.h"
#include "export/LevelCheck.h"
#include "export/LevelExport.h"
#include "export/LevelJoin.h"
#include "objects/EObject.h"
#include "project/Scene.h"
#include "terrain/ELandScape.h"
#include "terrain/TerrainLoad.h"

namespace {
// A closed sixteen-sided column of 64 triangles, the size of the program's own tower: sides, a
// top and a bottom fanned from their middles.
std::string WriteColumnModel() {
  // The file is written under the bench folder, but the caller gets its stored form, which
  // HillLevel passes to each object's Init.
  const auto path = ProjectBenchFolder::Get().Path() / "column64.vtr";
  std::ofstream model(path, std::ios::binary);
  model << "\"M\",\"\\skin1.bmp\"\r\n\"A\",\"Column\"\r\n";
  // Corner k lies on a ring of radius 60 at angle 2πk/16, written as x,y,z text: k = 4 gives about
  // 0,60,z, and k = 16 comes back to the angle of k = 0, closing the ring.
  auto corner = [](int k, double z) {
    const double a = 2 * std::numbers::pi * k / 16;
    return std::to_string(60 * std::cos(a)) + "," + std::to_string(60 * std::sin(a)) + "," +
           std::to_string(z);
  };
  auto triangle = [&](const std::string& a, const std::string& b, const std::string& c) {
    // Each line holds the three corners followed by seven fixed fields.
    model << "T," << a << "," << b << "," << c << ",0,0,0,1,1,1,1\r\n";
  };
  // Four triangles per step over 16 steps make 64: two halves of the side quad, one top fan and
  // one bottom fan. The bottom lists k + 1 before k, the reverse of the top, so the two caps wind
  // opposite ways.
  for (int k = 0; k < 16; ++k) {
    triangle(corner(k, 0), corner(k + 1, 0), corner(k + 1, 400));
    triangle(corner(k, 0), corner(k + 1, 400), corner(k, 400));
    triangle("0,0,400", corner(k, 400), corner(k + 1, 400));
    triangle("0,0,0", corner(k + 1, 0), corner(k, 0));
  }
  return "\\column64.vtr";
}

struct HillLevel {
  ProjectBenchFolder::HomeOverride home{ProjectBenchFolder::Get()};
  Scene scene;
  std::string out = (ProjectBenchFolder::Get().Path() / "level.jms").string();
  // home is constructed before this body runs, so the override is in place when the terrain and
  // models load. Objects go on a 10-wide grid 2000 apart, starting at 1000, at height 500: k = 23
  // sits at x 7000, z 5000.
  HillLevel(int objects, const std::string& model) {
    LoadTerrain(*scene.Landscape, "\\blood ground.bmp", "\\hills.hmp");
    for (int k = 0; k < objects; ++k) {
      auto object = std::make_unique<EObject>(scene.Textures());
      float dx = 0.6f, dy = 0, dz = 0.8f;
      object->Init(model, 1000 + 2000 * (k % 10), 500, 1000 + 2000 * (k / 10), dx, dy, dz);
      scene.Objects.push_back(std::move(object));
    }
  }
};

// 100 objects of 64 triangles each: 18 882 triangles, a level at the compiler's limit.
void BM_CheckLevel(benchmark::State& state) {
  HillLevel level(100, WriteColumnModel());
  // The mesh is built once, outside the loop, so only the check is timed; problems keeps the count
  // from the last iteration.
  const LevelMesh mesh = BuildLevelMesh(*level.scene.Landscape, level.scene.Ground, level.scene.Objects,
                                        {.objects = true}, level.out);
  std::size_t problems = 0;
  for (auto _ : state) problems = CheckLevel(mesh).size();
  state.counters["triangles"] = static_cast<double>(mesh.triangles.size());
  state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_CheckLevel)->Unit(benchmark::kMillisecond);

// The same with objects of 1 000 triangles: 112 482 triangles, seven times what the compiler
// takes, for how the check grows.
void BM_CheckLevelLarge(benchmark::State& state) {
  HillLevel level(100, "\\model1000.vtr");
  const LevelMesh mesh = BuildLevelMesh(*level.scene.Landscape, level.scene.Ground, level.scene.Objects,
                                        {.objects = true}, level.out);
  // The whole problem list is kept from being optimised away, since no counter reads it.
  for (auto _ : state) benchmark::DoNotOptimize(CheckLevel(mesh));
  state.counters["triangles"] = static_cast<double>(mesh.triangles.size());
}
BENCHMARK(BM_CheckLevelLarge)->Unit(benchmark::kMillisecond);

// A 200-unit crate as the program's own: a closed box standing on its origin.
std::string WriteCrateModel() {
  const auto path = ProjectBenchFolder::Get().Path() / "crate200.vtr";
  std::ofstream model(path, std::ios::binary);
  model << "\"A\",\"Crate\"\r\n";
  const int c[8][3] = {{-100, -100, 0},   {100, -100, 0},   {100, 100, 0},   {-100, 100, 0},
                       {-100, -100, 200}, {100, -100, 200}, {100, 100, 200}, {-100, 100, 200}};
  const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                           {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  for (const auto& f : faces) {
    for (const auto& t : {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}}) {
      model << "T";
      for (int j : t) model << "," << c[j][0] << "," << c[j][1] << "," << c[j][2];
      model << ",0,0,0,0,0,0,1\r\n";
    }
  }
  return "\\crate200.vtr";
}

// 100 crates sunk halfway into the rolling ground, each turned, joined to it.
void BM_JoinObjects(benchmark::State& state) {
  HillLevel level(100, WriteCrateModel());
  const TerrainMesh& ground = level.scene.Landscape->Mesh();
  // The cell width is the x step between two neighbouring corners; each object's grid corner is
  // its position divided by that width, truncated.
  const float cell = ground.CornerPosition(1, 0).x - ground.CornerPosition(0, 0).x;
  for (auto& object : level.scene.Objects) {
    const D3DVECTOR at = object->Position();
    // Each crate is moved so its base sits 100 below that corner's height, half of its 200-unit
    // height: a corner at 900 gives 800, and an object at 500 moves up 300.
    const float below = ground.CornerPosition(int(at.x / cell), int(at.z / cell)).y - 100;
    object->MoveNColor(0, below - at.y, 0);
  }
  const LevelOptions options{.objects = true, .sealed = true, .roofHeight = 1000, .joinObjects = true};
  NullProgress unwatched;
  std::size_t triangles = 0, unjoined = 0;
  // The joined mesh is rebuilt in every iteration, as joining is the work measured; the counters
  // keep the last build's figures.
  for (auto _ : state) {
    const LevelMesh mesh = BuildJoinedLevelMesh(*level.scene.Landscape, level.scene.Ground,
                                                level.scene.Objects, options, level.out, unwatched);
    triangles = mesh.triangles.size();
    unjoined = mesh.unjoined.size();
  }
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["unjoined"] = static_cast<double>(unjoined);
}
BENCHMARK(BM_JoinObjects)->Unit(benchmark::kMillisecond);

void BM_ExportLevelSealedNormals(benchmark::State& state) {
  // With no objects, the export covers the sealed terrain alone, which makes it comparable with
  // BM_ExportTerrainJms.
  HillLevel level(0, {});
  const LevelOptions options{.sealed = true, .roofHeight = 1000, .trueNormals = true};
  for (auto _ : state)
    ExportLevelJms(*level.scene.Landscape, level.scene.Ground, level.scene.Objects, options, "\t", level.out);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(level.out)));
}
BENCHMARK(BM_ExportLevelSealedNormals)->Unit(benchmark::kMillisecond);
}  // namespace
