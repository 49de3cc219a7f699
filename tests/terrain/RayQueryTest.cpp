#include <gtest/gtest.h>

#include <stdexcept>

#include "terrain/TerrainFixture.h"
#include "terrain/TerrainRays.h"

namespace {
const D3DVECTOR Untouched{-7, -7, -7};

// Heights rise along X only: 12 per row, so the ground lies at y = 0.04·X.
int RisingAlongX(int, int y) { return y; }
}  // namespace

TEST(RayCollision, SegmentsOntoALevelTerrain) {
  TerrainFixture t;
  t.Load([](int, int) { return 0; });
  struct Case {
    D3DVECTOR start, end;
    int16_t code;
    D3DVECTOR out;
  } cases[] = {
      {{450, 100, 450}, {450, -100, 450}, 160, {450, 0, 450}},
      {{450, 100, 450}, {450, -0.4f, 450}, 0, Untouched},  // the hit lies within 0.5 of the end
      {{450, 100, 450}, {450, -0.6f, 450}, 160, {450, 0, 450}},
      {{450, 100, 450}, {450, 100, 450}, 0, Untouched},
      {{450, 100, 450}, {450, 0, 450}, 0, Untouched},  // ending on the terrain
      {{450, -100, 450}, {450, 100, 450}, 160, {450, 0, 450}},
      {{-1000, 100, 450}, {-1000, -100, 450}, 0, Untouched},  // outside the grid
      {{0, 100, 0}, {0, -100, 0}, 80, {0, 0, 0}},             // corner of face (1, 1)
      {{23700, 100, 23700}, {23700, -100, 23700}, 6320, {23700, 0, 23700}},
  };
  for (const Case& c : cases) {
    for (bool full : {false, true}) {
      D3DVECTOR out = Untouched;
      const int16_t code = full ? RayCollisionFullScan(t.land.Mesh(), c.start, c.end, out)
                                : t.land.RayCollision(c.start, c.end, out);
      EXPECT_EQ(code, c.code) << c.end.y << (full ? " full scan" : "");
      EXPECT_EQ(out, c.out) << c.end.y << (full ? " full scan" : "");
    }
  }
}

TEST(RayCollision, OnAVerticalCellEdgeTheFirstFaceInScanOrderWins) {
  TerrainFixture t;
  t.Load([](int, int) { return 0; });
  D3DVECTOR out;
  // X = 600, Z = 900 is a corner of faces (2..3, 3..4); b then a ascending: face (2, 3).
  EXPECT_EQ(t.land.RayCollision({600, 50, 900}, {600, -50, 900}, out), 79 * 2 + 3);
  // On the edge X = 600 inside column 4: faces (2, 4) and (3, 4); (2, 4) comes first.
  EXPECT_EQ(t.land.RayCollision({600, 50, 1000}, {600, -50, 1000}, out), 79 * 2 + 4);
}

TEST(RayCollisionDown, GroundUnderAPointOfTheRepeatedTerrain) {
  TerrainFixture t;
  t.Load(RisingAlongX);
  struct Case {
    float x, z;
    int32_t cellX, cellZ;
    float ground;  // 0.04 · the wrapped X
  } cases[] = {
      {24000, 150, 80, 1, 12},         // wraps to X = 300, face (1, 1)
      {0, 150, 0, 1, 948},             // wraps to row 79, X = 23700
      {300, 150, 1, 1, 12},            // the upper edge belongs to the cell
      {300.5f, 150, 2, 1, 12.02f},     // just past it the next cell
      {-300.5f, 150, -1, 1, 935.98f},  // X + 23700 = 23399.5
      {1000, 24000, 4, 80, 40},        // Z wraps too; X stays
      {1000, -10, 4, 0, 40},
  };
  for (const Case& c : cases) {
    D3DVECTOR out, same;
    int32_t cellX = 0, cellZ = 0;
    EXPECT_TRUE(RayCollisionDown(t.land.Mesh(), {c.x, 5000, c.z}, out, cellX, cellZ)) << c.x << "," << c.z;
    EXPECT_EQ(cellX, c.cellX) << c.x;
    EXPECT_EQ(cellZ, c.cellZ) << c.z;
    EXPECT_TRUE(t.land.RayCollisionDown({c.x, 5000, c.z}, same));
    EXPECT_EQ(same.y, out.y);
    EXPECT_EQ(out.x, c.x);
    EXPECT_EQ(out.z, c.z);
    EXPECT_NEAR(out.y, c.ground, 0.01) << c.x << "," << c.z;
  }
  D3DVECTOR out;
  EXPECT_THROW(t.land.RayCollisionDown({1e12f, 0, 0}, out), std::overflow_error);
  EXPECT_THROW(t.land.RayCollisionDown({NAN, 0, 0}, out), std::overflow_error);
}

TEST(RayCollisionHor, OnlyTheFacesUnderTheEndsAreTested) {
  TerrainFixture t;
  t.Load(RisingAlongX);
  struct Case {
    D3DVECTOR start, end;
    bool hit;
  } cases[] = {
      {{12400, 500, 150}, {12600, 500, 150}, true},   // the ground is at 500 at X = 12500
      {{11000, 500, 150}, {14000, 500, 150}, false},  // crossing happens between the two faces
      {{36100, 500, 150}, {36300, 500, 150}, false},  // wrapped faces, but the point lies outside
      {{12600, 500, 150}, {12400, 500, 150}, true},  {{12400, 500, 150}, {12400, 500, 150}, false},
  };
  for (const Case& c : cases) {
    D3DVECTOR out = Untouched;
    EXPECT_EQ(t.land.RayCollisionHor(c.start, c.end, out), c.hit) << c.start.x << "->" << c.end.x;
    if (c.hit) {
      EXPECT_NEAR(out.x, 12500, 0.01);
      EXPECT_EQ(out.y, 500);
    } else {
      EXPECT_EQ(out, Untouched);
    }
  }
  D3DVECTOR out;
  EXPECT_THROW(t.land.RayCollisionHor({1e7f, 0, 0}, {0, 0, 0}, out), std::overflow_error);
}
