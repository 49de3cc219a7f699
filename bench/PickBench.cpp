// Choosing an object in the view: the object under a pixel among 10 000 placed rocks of 1 000
// triangles each, many of them overlapping along every line of sight, through the tree of boxes
// against the brute force over every triangle (its baseline in the same run). The brute-force
// benchmark first checks that both give the same object on 10 000 random pixels. Then one step
// of a drag of 100 chosen rocks over hills, each following the ground.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "HillyTerrain.h"
#include "engine/ViewRay.h"
#include "objects/EObject.h"
#include "objects/ObjectPicking.h"
#include "project/ObjectDrag.h"
#include "terrain/TerrainLoad.h"

namespace {
constexpr int Side = 100;                 // rocks per row and column
constexpr float Spacing = 60;             // between neighbouring rocks, less than a rock is wide
constexpr int Rings = 20, Segments = 25;  // 2 × 20 × 25 = 1 000 triangles
constexpr int Pixels = 10000;
constexpr int ViewWidth = 1000, ViewHeight = 750;

// A squashed sphere 90 units wide and 50 high, its file's third axis up.
void WriteRock(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "A,\"Rock\"\r\n";
  auto point = [](int ring, int segment) {
    const double polar = std::numbers::pi * ring / Rings, around = 2 * std::numbers::pi * segment / Segments;
    return std::array<double, 3>{45 * std::sin(polar) * std::cos(around),
                                 45 * std::sin(polar) * std::sin(around), 25 + 25 * std::cos(polar)};
  };
  for (int r = 0; r < Rings; ++r) {
    for (int s = 0; s < Segments; ++s) {
      const auto a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1), d = point(r, s + 1);
      for (const auto& tri : {std::array{a, b, c}, std::array{a, c, d}}) {
        out << "T";
        for (const auto& v : tri) out << "," << v[0] << "," << v[1] << "," << v[2];
        out << ",0,0,0,0,0,0,0\r\n";
      }
    }
  }
}

// The rocks on a jittered grid, each turned its own way, and the lines of sight of 10 000 random
// pixels of a view looking down across the field. Built once for both benchmarks.
struct RockField {
  TextureCache cache;
  std::vector<std::unique_ptr<EObject>> objects;
  std::vector<D3DVECTOR> starts, ends;

  static RockField& Get() {
    static RockField field;
    return field;
  }

 private:
  RockField() {
    QTemporaryDir home;
    const char* old = std::getenv("QORV_HOME");
    const std::string kept = old ? old : "";
    setenv("QORV_HOME", home.path().toLocal8Bit().constData(), 1);
    WriteRock(home.filePath("rock.vtr").toStdString());
    std::mt19937 random(11);
    std::uniform_real_distribution<float> jitter(-15, 15), turn(-1, 1);
    for (int i = 0; i < Side; ++i) {
      for (int j = 0; j < Side; ++j) {
        auto rock = std::make_unique<EObject>(cache);
        float dx = turn(random), dy = 0, dz = turn(random);
        rock->Init("\\rock.vtr", i * Spacing + jitter(random), jitter(random), j * Spacing + jitter(random),
                   dx, dy, dz);
        objects.push_back(std::move(rock));
      }
    }
    old ? setenv("QORV_HOME", kept.c_str(), 1) : unsetenv("QORV_HOME");

    CameraState camera;
    camera.CamEye = {-400, 1200, -400};
    camera.CamDir = VecNormalize({1, -0.35f, 1});
    std::uniform_real_distribution<double> x(0, ViewWidth), y(0, ViewHeight);
    for (int p = 0; p < Pixels; ++p) {
      const ViewRay ray = *RayAtPixel(camera, x(random), y(random), ViewWidth, ViewHeight);
      starts.push_back(ray.Start);
      ends.push_back(ray.End);
    }
  }
};

void BM_PickObject10k(benchmark::State& state) {
  RockField& field = RockField::Get();
  ObjectPicker picker;
  picker.Pick(field.objects, field.starts[0], field.ends[0]);  // measures the rocks once
  std::size_t p = 0, hits = 0;
  for (auto _ : state) {
    const auto hit = picker.Pick(field.objects, field.starts[p], field.ends[p]);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
    p = (p + 1) % field.starts.size();
  }
  state.counters["hit_share"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_PickObject10k)->Unit(benchmark::kMicrosecond);

void BM_PickObject10kBruteForce(benchmark::State& state) {
  RockField& field = RockField::Get();
  static const std::size_t disagreements = [&field] {
    ObjectPicker picker;
    const auto brute = PickObjectsBruteForce(field.objects, field.starts, field.ends);
    std::size_t differ = 0;
    for (std::size_t p = 0; p < field.starts.size(); ++p) {
      const auto tree = picker.Pick(field.objects, field.starts[p], field.ends[p]);
      differ += tree.has_value() != brute[p].has_value() || (tree && tree->Index != brute[p]->Index);
    }
    return differ;
  }();
  if (disagreements != 0) {
    state.SkipWithError((std::to_string(disagreements) + " of 10000 pixels pick another object").c_str());
    return;
  }
  std::size_t p = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PickObjectBruteForce(field.objects, field.starts[p], field.ends[p]));
    p = (p + 1) % field.starts.size();
  }
  state.counters["pixels_checked"] = double(field.starts.size());
}
BENCHMARK(BM_PickObject10kBruteForce)->Unit(benchmark::kMillisecond);

// 100 rocks on the hilly terrain, dragged back and forth between two points of the view.
void BM_DragObjects100(benchmark::State& state) {
  ELandScape land;
  TextureCache cache;
  std::vector<std::unique_ptr<EObject>> rocks;
  QTemporaryDir home;
  const char* old = std::getenv("QORV_HOME");
  const std::string kept = old ? old : "";
  setenv("QORV_HOME", home.path().toLocal8Bit().constData(), 1);
  QImage(4, 4, QImage::Format_RGB32).save(home.filePath("ground.bmp"), "BMP");
  HillyPicture().save(home.filePath("hills.hmp"), "BMP");
  LoadTerrain(land, "\\ground.bmp", "\\hills.hmp");
  WriteRock(home.filePath("rock.vtr").toStdString());
  for (int i = 0; i < 100; ++i) {
    auto rock = std::make_unique<EObject>(cache);
    float dx = 1, dy = 0, dz = 0;
    rock->Init("\\rock.vtr", 9000 + (i % 10) * 120, 0, 9000 + (i / 10) * 120, dx, dy, dz);
    rocks.push_back(std::move(rock));
  }
  old ? setenv("QORV_HOME", kept.c_str(), 1) : unsetenv("QORV_HOME");

  CameraState camera;
  camera.CamEye = {9500, 3000, 6000};
  camera.CamDir = VecNormalize({0, -0.8f, 1});
  const ViewRay rays[2] = {*RayAtPixel(camera, 480, 380, ViewWidth, ViewHeight),
                           *RayAtPixel(camera, 560, 300, ViewWidth, ViewHeight)};
  D3DVECTOR grab;
  if (land.RayCollision(rays[0].Start, rays[0].End, grab) == 0) {
    state.SkipWithError("the view does not see the hills");
    return;
  }
  std::vector<EObject*> chosen;
  for (const auto& rock : rocks) chosen.push_back(rock.get());
  ObjectDrag drag(chosen, land, grab);
  int step = 0;
  for (auto _ : state) drag.Follow(rays[++step % 2], false, std::nullopt);
  if (!drag.Moved() && step % 2 == 1) state.SkipWithError("the drag moved nothing");
}
BENCHMARK(BM_DragObjects100)->Unit(benchmark::kMillisecond);
}  // namespace
