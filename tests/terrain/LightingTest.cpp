/*
 * Bakes lights onto loaded terrains and checks the colours of the drawn vertices. On level ground
 * every vertex must get one colour, with channels limited to 0 to 255, and a ridge must shadow the
 * far side from a point light. Baking with the cell walk must give the same colours as baking with
 * the full scan. ClearMarks must bring back the exact lit vertex list that selecting faces had
 * changed.
 */
#include <gtest/gtest.h>

#include "terrain/TerrainFixture.h"
#include "terrain/TerrainRays.h"

namespace {
// Puts g into each of the three lowest bytes, so Grey(10) = 10 + 2560 + 655360 = 657930.
uint32_t Grey(uint32_t g) { return g + 256 * g + 65536 * g; }

LightSource Ambient(float level) { return {.R = level, .G = level, .B = level, .Kind = 0}; }
LightSource Point(D3DVECTOR at, float level) {
  return {.Position = at, .R = level, .G = level, .B = level, .Kind = 1};
}
LightSource Directional(D3DVECTOR direction, float level) {
  return {.Direction = direction, .R = level, .G = level, .B = level, .Kind = 2};
}

// Bakes on a freshly loaded terrain and returns the colours of the drawn vertices.
std::vector<uint32_t> Baked(const RedOf& heights, std::vector<LightSource> lights) {
  TerrainFixture t;
  // Lighting is set before the load here, the opposite order to the ClearMarks test, so the
  // colours come from a terrain loaded with shadows already on.
  t.land.SetLighting(std::move(lights), true);
  t.Load(heights);
  std::vector<uint32_t> colours;
  // Only the first 37446 drawn vertices are collected and checked.
  for (const LitVertex& v : t.Drawn()->Vertices().first(37446)) colours.push_back(v.color);
  return colours;
}

// Every corner at level 0, a flat terrain.
int Level(int, int) { return 0; }
}  // namespace

TEST(Lighting, EveryVertexOfALevelTerrainGetsTheSameLight) {
  struct Case {
    const char* name;
    std::vector<LightSource> lights;
    uint32_t colour;
  } cases[] = {
      {"no lights keep the slope shading", {}, 16777215},
      {"ambient", {Ambient(100)}, 3947580},
      {"point light above", {Point({11850, 4000, 11850}, 200)}, 7237230},
      {"sun straight down", {Directional({0, -1, 0}, 200)}, 7237230},
      {"light travelling upwards", {Directional({0, 1, 0}, 200)}, Grey(10)},
      {"too bright is limited", {Ambient(1000)}, Grey(255)},
      {"beyond 16 bits is limited too", {Ambient(100000)}, Grey(255)},
      {"negative light is black", {Ambient(-1000)}, 0},
      {"separate channels", {{.R = 100, .G = 0, .B = 40, .Kind = 0}}, 60 + 256 * 10 + 65536 * 30},
  };
  // Every collected vertex must equal the case's colour, so any vertex lit differently on flat
  // ground fails the case.
  for (const Case& c : cases) {
    const std::vector<uint32_t> colours = Baked(Level, c.lights);
    for (std::size_t i = 0; i < colours.size(); ++i)
      ASSERT_EQ(colours[i], c.colour) << c.name << " vertex " << i;
  }
}

TEST(Lighting, ARidgeShadowsThePointLightsFarSide) {
  // A wall 3060 high along image row 40 (world X = 12000); the light stands at X = 6000.
  const auto ridge = [](int, int y) { return y == 40 ? 255 : 0; };
  TerrainFixture t;
  t.land.SetLighting({Point({6000, 1000, 11850}, 200), Ambient(100)}, true);
  t.Load(ridge);
  const TerrainMesh& mesh = t.land.Mesh();
  // Vertex 1 of face (61, 40) is (18000, 0, 11700): hidden. Face (11, 40) at X = 3000: lit.
  EXPECT_EQ(t.Drawn()->Vertices()[474 * 60 + 6 * 39].color, Grey(40));   // (20 + 100) / 3
  EXPECT_EQ(t.Drawn()->Vertices()[474 * 10 + 6 * 39].color, Grey(107));  // 320 / 3
  EXPECT_EQ(mesh.Face(61, 40).Vert[0].x, 18000);
}

TEST(Lighting, TheCellWalkBakesTheSameColoursAsTheFullScan) {
  // A smaller grid keeps the full scan quick; the walk does not depend on the grid's size.
  TerrainMesh fast, full;
  // Heights are scaled by 12 as the fixture does, but the mesh is built on a 30-cell grid of cell
  // size 300.
  HeightArray h{};
  const RedOf hills = Hills(17);
  for (int r = 0; r < HeightsSize; ++r) {
    for (int c = 0; c < HeightsSize; ++c) h[r][c] = 12.0f * hills(c, r);
  }
  fast.BuildMesh(h, 30, 300);
  // The copy is taken after building and before either bake, so both bakes start from identical
  // faces.
  full = fast;
  const LightSource lights[] = {Point({2500, 2600, 7000}, 180), Directional({0.6f, -0.5f, 0.3f}, 220),
                                Ambient(30)};
  BakeLighting(fast, lights, RayCollision);
  BakeLighting(full, lights, RayCollisionFullScan);
  int shadowed = 0, lit = 0;
  for (int a = 1; a <= 30; ++a) {
    for (int b = 1; b <= 30; ++b) {
      for (int k = 0; k < 6; ++k) {
        const uint32_t colour = fast.Face(a, b).Vert[k].color;
        ASSERT_EQ(colour, full.Face(a, b).Vert[k].color) << a << "," << b << "," << k;
        (colour & 0xFF) <= 40 ? ++shadowed : ++lit;
      }
    }
  }
  // Requiring over 100 of each means the equal colours cover both shadowed and lit vertices, not
  // only one kind.
  EXPECT_GT(shadowed, 100);
  EXPECT_GT(lit, 100);
}

TEST(Lighting, ClearMarksGivesTheMarkedFacesTheirLightingBack) {
  // Runs with no lights and with a point light plus ambient, so restoring is checked both for
  // slope shading and for baked light.
  const std::vector<LightSource> lightings[] = {{}, {Point({6000, 1000, 11850}, 200), Ambient(100)}};
  for (const std::vector<LightSource>& lights : lightings) {
    SCOPED_TRACE(lights.size());
    TerrainFixture t;
    t.Load([](int x, int y) { return (x * 7 + y * 3) % 40; });
    t.land.SetLighting(lights, true);
    const std::vector<LitVertex> before = t.land.Mesh().VertexList();
    t.land.SelectFace(5, 2);
    t.land.SelectFace(40, 39);
    // Selecting must change the vertex list; otherwise the restore check after ClearMarks would
    // pass without doing anything.
    ASSERT_NE(t.land.Mesh().VertexList(), before);
    t.land.ClearMarks();
    EXPECT_EQ(t.land.Mesh().VertexList(), before);
  }
}
