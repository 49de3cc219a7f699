// One dab of the scatter brush on hilly ground: about 50 new objects, each keeping the spacing
// from 10 000 objects already there (a 100 × 100 field across the terrain) and from each other,
// each standing on the ground. The stroke's start (the grid of the objects there) is part of it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "HillyTerrain.h"
#include "objects/EObject.h"
#include "objects/TextureCache.h"
#include "project/ObjectScatter.h"
#include "terrain/HeightMap.h"

namespace {
// A closed box of 12 triangles, 40 wide, standing on its position.
std::shared_ptr<const ModelRead> Box() {
  ModelRead read;
  const D3DVECTOR c[8] = {{-20, 0, -20},  {20, 0, -20},  {20, 0, 20},  {-20, 0, 20},
                          {-20, 40, -20}, {20, 40, -20}, {20, 40, 20}, {-20, 40, 20}};
  const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                           {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  for (const auto& f : faces) {
    read.file.Triangles.push_back({{c[f[0]], c[f[1]], c[f[2]]}});
    read.file.Triangles.push_back({{c[f[0]], c[f[2]], c[f[3]]}});
  }
  return std::make_shared<const ModelRead>(std::move(read));
}

struct Field {
  ELandScape land;
  TextureCache cache;
  std::vector<std::unique_ptr<EObject>> objects;

  Field() {
    HeightArray heights{};
    const QImage picture = HillyPicture();
    for (int r = 0; r < HeightsSize; ++r) {
      for (int c = 0; c < HeightsSize; ++c) heights[r][c] = HeightPerLevel * qRed(picture.pixel(c, r));
    }
    land.Build(heights, nullptr);
    const auto box = Box();
    const double step = land.CellSize() * land.GridSize() / 100;
    for (int i = 0; i < 100; ++i) {
      for (int j = 0; j < 100; ++j) {
        auto object = std::make_unique<EObject>(cache);
        object->InitFrom(box, "\\rock.vtr", (i + 0.5) * step, 0, (j + 0.5) * step, 0, 1);
        objects.push_back(std::move(object));
      }
    }
  }
};

void BM_ScatterDab(benchmark::State& state) {
  static Field field;
  const std::vector<ScatterModel> models = {{"\\tree.vtr", Box(), 2}, {"\\bush.vtr", Box(), 1}};
  // 25 per 100 square cells over a brush of radius 8: 50 objects, 0.3 cells apart at least.
  const ScatterSettings settings{.radius = 8, .density = 25, .spacing = 0.3};
  std::size_t added = 0;
  uint32_t seed = 1;
  for (auto _ : state) {
    ScatterStroke stroke(field.land, field.objects, models, settings, seed++, field.cache);
    auto dab = stroke.Dab(11850, 11850);
    added = dab.size();
    state.PauseTiming();
    dab.clear();
    state.ResumeTiming();
  }
  state.counters["added"] = double(added);
}
BENCHMARK(BM_ScatterDab)->Unit(benchmark::kMillisecond);
}  // namespace
