// The vector helpers against the same arithmetic written inline in single precision.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/VectorMath.h"

namespace {
std::vector<D3DVECTOR> Points() {
  std::vector<D3DVECTOR> points;
  // The periods 37, 11 and 23 make neighbouring points differ; i = 0 gives (-18, 0, -5) and i = 1
  // gives (-17, 3, -4).
  for (int i = 0; i < 1024; ++i) points.push_back({float(i % 37) - 18, float(i % 11) * 3, float(i % 23) - 5});
  return points;
}

void BM_VecNormalizeCross(benchmark::State& state) {
  auto points = Points();
  for (auto _ : state) {
    // Starting at 1 pairs each point with the one before it, which gives 1023 cross products per
    // iteration.
    for (std::size_t i = 1; i < points.size(); ++i) {
      // DoNotOptimize keeps the compiler from dropping the result as unused.
      benchmark::DoNotOptimize(VecNormalize(VecCross(points[i - 1], points[i])));
    }
  }
}
BENCHMARK(BM_VecNormalizeCross);

void BM_InlineNormalizeCross(benchmark::State& state) {
  auto points = Points();
  for (auto _ : state) {
    for (std::size_t i = 1; i < points.size(); ++i) {
      const D3DVECTOR& a = points[i - 1];
      const D3DVECTOR& b = points[i];
      D3DVECTOR c{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
      float len = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
      // A zero-length cross product gives the zero vector here, with no division by zero.
      D3DVECTOR n = len > 0 ? D3DVECTOR{c.x / len, c.y / len, c.z / len} : D3DVECTOR{};
      benchmark::DoNotOptimize(n);
    }
  }
}
BENCHMARK(BM_InlineNormalizeCross);
}  // namespace
