// The clean ground of 81 × 81 corners, and the figures of its result for grounds of each kind:
// triangles written and the largest distance of a grid corner from them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "HillyTerrain.h"
#include "export/CleanGround.h"
#include "terrain/HeightLevels.h"

namespace {
constexpr int kCorners = 81;

enum Ground { kRolling, kDunes, kRamp, kFlat, kPainted };

// Heights of 16-bit levels, or for the painted ground the 8-bit picture the benchmarks share.
GroundGrid Make(Ground kind) {
  GroundGrid grid;
  grid.corners = kCorners;
  grid.cellSize = 300;
  for (int i = 0; i < kCorners; ++i) {
    for (int j = 0; j < kCorners; ++j) {
      double units = 0;
      switch (kind) {
        case kRolling:
          units = 1500 + 500 * std::sin(i * 0.08) * std::cos(j * 0.06) + 300 * std::sin((i + 2 * j) * 0.04);
          break;
        case kDunes:
          units = 800 + 300 * std::sin(i * 0.35 + 0.4 * std::sin(j * 0.2)) + 2 * j;
          break;
        case kRamp:
          units = 100 + 25.0 * i;
          break;
        case kFlat:
          units = 600;
          break;
        case kPainted:
          units = 12.0 * HillRed(j, i);
          break;
      }
      const double level = std::clamp(std::round(units * FineStepsPerLevel / 12), 0.0, 65535.0);
      grid.heights.push_back(HeightOfFineLevel(static_cast<int>(level)));
    }
  }
  return grid;
}

void BM_CleanGround(benchmark::State& state) {
  const GroundGrid grid = Make(kRolling);
  CleanGround ground;
  for (auto _ : state) ground = BuildCleanGround(grid, {});
  state.counters["triangles"] = static_cast<double>(ground.faces.size());
  state.counters["largest_error"] = ground.largestError;
}
BENCHMARK(BM_CleanGround)->Unit(benchmark::kMillisecond);

// Triangles and largest error for hills (0), dunes (1), a ramp (2), a flat field (3) and an
// 8-bit painted ground (4).
void BM_CleanGroundFigures(benchmark::State& state) {
  const GroundGrid grid = Make(static_cast<Ground>(state.range(0)));
  CleanGround ground;
  for (auto _ : state) ground = BuildCleanGround(grid, {});
  state.counters["triangles"] = static_cast<double>(ground.faces.size());
  state.counters["grid_triangles"] = 2.0 * (kCorners - 1) * (kCorners - 1);
  state.counters["largest_error"] = ground.largestError;
}
BENCHMARK(BM_CleanGroundFigures)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
}  // namespace
