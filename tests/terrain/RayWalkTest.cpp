// The cell walk of RayCollision against the full scan that defines it, on random terrains and
// on the segments where the two could part: vertical ones, ones along cell edges and
// diagonals, ones that start or end outside the grid and ones that end on the terrain.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "terrain/TerrainRays.h"

namespace {
constexpr float Cell = 300, Width = 23700;

HeightArray RandomHeights(std::mt19937& rng, int kind) {
  HeightArray h{};
  std::uniform_int_distribution<int> red(0, 255), coin(0, 3);
  for (int r = 0; r < HeightsSize; ++r) {
    for (int c = 0; c < HeightsSize; ++c) {
      switch (kind) {
        case 0:
          h[r][c] = 12.0f * red(rng);
          break;  // noise
        case 1:
          h[r][c] = coin(rng) == 0 ? 12.0f * red(rng) : 600;
          break;  // plateaus and spikes
        default:
          h[r][c] = 12.0f * ((r / 6 + c / 9) % 4) * 40;
          break;  // terraces, level ties
      }
    }
  }
  return h;
}

struct SegmentMaker {
  std::mt19937& rng;
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  float GridLine() { return Cell * std::uniform_int_distribution<int>(0, 79)(rng); }
  // A grid line or a coordinate a few float steps beside it, where rounding decides the cell.
  float NearGridLine() {
    float x = GridLine();
    const float toward = coin() ? 1e9f : -1e9f;
    for (int steps = std::uniform_int_distribution<int>(0, 3)(rng); steps > 0; --steps)
      x = std::nextafter(x, toward);
    return x;
  }
  D3DVECTOR Anywhere() {
    return {Uniform(-2000, Width + 2000), Uniform(-300, 3500), Uniform(-2000, Width + 2000)};
  }
  D3DVECTOR OnTerrain(const TerrainMesh& mesh) {
    const int a = std::uniform_int_distribution<int>(1, 79)(rng),
              b = std::uniform_int_distribution<int>(1, 79)(rng);
    const LitVertex& v = mesh.Face(a, b).Vert[std::uniform_int_distribution<int>(0, 5)(rng)];
    return {v.x, v.y, v.z};
  }

  void Make(int kind, const TerrainMesh& mesh, D3DVECTOR& start, D3DVECTOR& end) {
    switch (kind) {
      case 0:  // random
        start = Anywhere(), end = Anywhere();
        break;
      case 1: {  // vertical, often on a grid line or corner
        const float x = coin() ? NearGridLine() : Uniform(0, Width),
                    z = coin() ? NearGridLine() : Uniform(0, Width);
        start = {x, Uniform(-200, 4000), z}, end = {x, Uniform(-200, 4000), z};
        break;
      }
      case 2: {  // along a cell edge
        start = {NearGridLine(), Uniform(0, 3500), Uniform(-500, Width + 500)};
        end = {coin() ? start.x : NearGridLine(), Uniform(-100, 3500), Uniform(-500, Width + 500)};
        if (coin()) std::swap(start.x, start.z), std::swap(end.x, end.z);
        break;
      }
      case 3: {  // along a cell diagonal X − Z = constant
        const float offset = GridLine() - GridLine(), s0 = Uniform(-500, Width), s1 = Uniform(-500, Width);
        start = {s0 + offset, Uniform(0, 3500), s0}, end = {s1 + offset, Uniform(-100, 3500), s1};
        break;
      }
      case 4:  // from outside the grid in, or out
        start = {Uniform(-30000, -100), Uniform(0, 5000), Uniform(-30000, Width + 30000)}, end = Anywhere();
        if (coin()) std::swap(start, end);
        break;
      case 5:  // ending on the terrain, as the light bake's rays do
        end = OnTerrain(mesh),
        start = coin() ? Anywhere()
                       : D3DVECTOR{end.x - Uniform(-10000, 10000), end.y + Uniform(0, 10000),
                                   end.z - Uniform(-10000, 10000)};
        break;
      default:  // short segments near the ground
        start = OnTerrain(mesh), start.y += Uniform(-2, 3), end = start;
        end.x += Uniform(-400, 400), end.y += Uniform(-50, 10), end.z += Uniform(-400, 400);
        break;
    }
  }
  bool coin() { return std::uniform_int_distribution<int>(0, 1)(rng) == 1; }
};
}  // namespace

TEST(RayWalk, GivesExactlyTheFullScansAnswer) {
  std::mt19937 rng(20240611);
  SegmentMaker maker{rng};
  constexpr int Kinds = 7, PerKind = 600;
  int hits = 0, total = 0;
  for (int terrain = 0; terrain < 3; ++terrain) {
    TerrainMesh mesh;
    mesh.BuildMesh(RandomHeights(rng, terrain), 79, Cell);
    for (int kind = 0; kind < Kinds; ++kind) {
      for (int i = 0; i < PerKind; ++i) {
        D3DVECTOR start, end;
        maker.Make(kind, mesh, start, end);
        D3DVECTOR fast{-1, -2, -3}, full{-1, -2, -3};
        const int16_t fastCode = RayCollision(mesh, start, end, fast);
        const int16_t fullCode = RayCollisionFullScan(mesh, start, end, full);
        ASSERT_EQ(fastCode, fullCode)
            << "terrain " << terrain << " kind " << kind << " from (" << start.x << ", " << start.y << ", "
            << start.z << ") to (" << end.x << ", " << end.y << ", " << end.z << ")";
        ASSERT_EQ(fast, full) << "terrain " << terrain << " kind " << kind;
        hits += fullCode != 0;
        ++total;
      }
    }
  }
  // Both answers must be exercised, hits and misses.
  EXPECT_GT(hits, total / 5);
  EXPECT_LT(hits, total * 4 / 5);
}

TEST(RayWalk, FindsAGrazingHitAboveTheHighestCorner) {
  // Face (1, 1) leans steeply both ways; the plane of triangle 1, extended over triangle 2's
  // half, passes within 0.1 of triangle 2 a little above the highest corner (3060), where
  // PointInFace accepts it. A horizontal segment along the cell edge Z = 300 meets it there.
  HeightArray h{};
  h[0][0] = 3000;
  h[1][1] = 3060;
  TerrainMesh mesh;
  mesh.BuildMesh(h, 79, Cell);
  int hits = 0;
  for (float y = 3060.1f; y < 3061.5f; y += 0.1f) {
    const D3DVECTOR start{400, y, 300}, end{200, y, 300};
    D3DVECTOR fast{}, full{};
    const int16_t code = RayCollisionFullScan(mesh, start, end, full);
    EXPECT_EQ(RayCollision(mesh, start, end, fast), code) << y;
    EXPECT_EQ(fast, full) << y;
    hits += code == 80;
  }
  EXPECT_GT(hits, 0);
}
