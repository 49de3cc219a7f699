// Relighting a built terrain light by light: the colours after every change equal a bake of
// the whole light list from scratch, only changed lights cast rays again, and the colours go
// into the vertex buffer the terrain already has.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Progress.h"
#include "terrain/TerrainFixture.h"
#include "terrain/TerrainRays.h"

namespace {
LightSource Point(D3DVECTOR at, float r, float g, float b) {
  return {.Position = at, .R = r, .G = g, .B = b, .Kind = PointLight};
}

// The colours a bake of `lights` from scratch gives, one ray per vertex and light.
std::vector<uint32_t> FullBake(const ELandScape& land, const std::vector<LightSource>& lights) {
  TerrainMesh mesh = land.Mesh();
  mesh.ShadeSlopes();
  BakeLighting(mesh, lights, RayCollision);
  std::vector<uint32_t> colours;
  for (const LitVertex& v : mesh.VertexList()) colours.push_back(v.color);
  return colours;
}

std::vector<uint32_t> BufferColours(TerrainFixture& t) {
  std::vector<uint32_t> colours;
  for (const LitVertex& v : t.Drawn()->Vertices()) colours.push_back(v.color);
  return colours;
}
}  // namespace

TEST(Relight, EveryChangeGivesTheColoursOfAFullBakeAndTracesOnlyWhatMoved) {
  TerrainFixture t;
  t.Load(Hills(3));
  const VertexBuffer* buffer = t.Drawn();
  std::vector<LightSource> lights = {
      Point({6000, 2600, 17000}, 200, 180, 160),
      Point({15000, 1800, 4000}, 90, 120, 255),
      {.Direction = {0.55f, -0.6f, 0.2f}, .R = 230, .G = 220, .B = 200, .Kind = DirectionalLight},
      {.R = 30, .G = 30, .B = 30, .Kind = AmbientLight},
  };
  struct Step {
    const char* name;
    std::function<void(std::vector<LightSource>&)> change;
    int traced;
  } steps[] = {
      {"first bake", [](auto&) {}, 3},
      {"one point light moved",
       [](auto& l) {
         l[0].Position = {9000, 2000, 12000};
       },
       1},
      {"the sun turned",
       [](auto& l) {
         l[2].Direction = {-0.3f, -0.8f, 0.1f};
       },
       1},
      {"a colour changed", [](auto& l) { l[1].G = 10; }, 0},
      {"a light removed", [](auto& l) { l.erase(l.begin()); }, 0},
      {"lights reordered", [](auto& l) { std::swap(l[0], l[1]); }, 0},
      {"a light added",
       [](auto& l) {
         l.push_back(Point({500, 900, 500}, 255, 255, 255));
       },
       1},
      {"an ambient light made a point light", [](auto& l) { l[2].Kind = PointLight; }, 1},
  };
  for (const Step& step : steps) {
    step.change(lights);
    t.device.ClearCalls();
    t.land.SetLighting(lights, true);
    EXPECT_EQ(t.land.Bake().LastTraced(), step.traced) << step.name;
    ASSERT_EQ(BufferColours(t), FullBake(t.land, lights)) << step.name;
    // Only the existing buffer is rewritten.
    EXPECT_EQ(t.renderer.Buffer(), buffer) << step.name;
    ASSERT_EQ(t.device.Calls().size(), 1u) << step.name;
    EXPECT_EQ(t.device.Calls()[0].op, DeviceOp::WriteVertexBuffer) << step.name;
  }
  int shadowed = 0;
  for (uint32_t colour : BufferColours(t)) shadowed += (colour & 0xFF) < 60;
  EXPECT_GT(shadowed, 1000);  // the hills do cast shadows here
}

TEST(Relight, WithoutShadowsOrLightsTheTerrainKeepsItsSlopeShading) {
  TerrainFixture t;
  t.Load(Hills(5));
  const std::vector<uint32_t> slopes = BufferColours(t);
  const std::vector<LightSource> lights = {Point({6000, 2600, 17000}, 200, 200, 200)};

  t.land.SetLighting(lights, false);
  EXPECT_EQ(BufferColours(t), slopes);
  t.land.SetLighting(lights, true);
  EXPECT_EQ(BufferColours(t), FullBake(t.land, lights));
  t.land.SetLighting(lights, false);
  EXPECT_EQ(BufferColours(t), slopes);
  t.land.SetLighting({}, true);
  EXPECT_EQ(BufferColours(t), slopes);

  // The lights outlast a rebuild of the terrain.
  t.land.SetLighting(lights, true);
  t.Load(Hills(6));
  EXPECT_EQ(BufferColours(t), FullBake(t.land, lights));
}

TEST(Relight, LightsFarOutsideTheTerrainCastTheShadowsOfTheirDirection) {
  TerrainFixture t;
  t.Load(Hills(8));
  // From a billion units on, the rays are as good as parallel: however far the light, the
  // same vertices lie in its shadow (give or take a grazing one).
  std::vector<std::vector<uint32_t>> bakes;
  for (float d : {1e6f, 1e9f, 1e13f, 1e20f, std::numeric_limits<float>::max()}) {
    t.land.SetLighting({Point({d, d, -d}, 200, 200, 200)}, true);
    bakes.push_back(BufferColours(t));
    if (d < 1e10f) ASSERT_EQ(bakes.back(), FullBake(t.land, t.land.Lights())) << d;
  }
  int shadowed = 0;
  for (uint32_t colour : bakes[1]) shadowed += colour == 657930;  // 20 / 2 per channel
  EXPECT_GT(shadowed, 5000);
  for (std::size_t k = 2; k < bakes.size(); ++k) {
    int differ = 0;
    for (std::size_t i = 0; i < bakes[k].size(); ++i) differ += bakes[k][i] != bakes[1][i];
    EXPECT_LT(differ, 200) << k;  // of 37448
  }
}

namespace {
// Asks to cancel once `lights` lights have been traced; counts the lights reported.
class CancelAfter final : public Progress {
 public:
  explicit CancelAfter(int lights) : lights_(lights) {}
  void SetText(const std::string&) override {}
  void SetFraction(double) override { ++traced; }
  bool CancelAsked() const override { return traced >= lights_; }
  int traced = 0;

 private:
  int lights_;
};

std::vector<LightSource> PointRow(int count, float y) {
  std::vector<LightSource> lights;
  for (int k = 0; k < count; ++k)
    lights.push_back(Point({1000.0f + 3000 * k, y, 2000.0f + 2500 * k}, 90, 80, 70));
  return lights;
}
}  // namespace

TEST(Relight, ACancelledBakeStopsBetweenLightsAndLeavesBakeAndColoursAsTheyWere) {
  TerrainFixture t;
  t.Load(Hills(4));
  const std::vector<LightSource> first = PointRow(3, 2600), more = PointRow(7, 1900);
  std::vector<LightSource> all = first;
  all.insert(all.end(), more.begin(), more.end());
  for (int cancelAfter : {0, 1, 6}) {
    TerrainMesh mesh = t.land.Mesh();
    LightBake bake;
    bake.Apply(mesh, first);
    const std::vector<LitVertex> colours = mesh.VertexList();

    CancelAfter progress(cancelAfter);
    EXPECT_THROW(bake.Apply(mesh, all, progress), WorkCancelled) << cancelAfter;
    EXPECT_EQ(progress.traced, cancelAfter);
    EXPECT_EQ(mesh.VertexList(), colours) << cancelAfter;
    EXPECT_EQ(bake.FreshTraces(first), 0) << cancelAfter;
    bake.Apply(mesh, first);
    EXPECT_EQ(bake.LastTraced(), 0) << cancelAfter;
    EXPECT_EQ(mesh.VertexList(), colours) << cancelAfter;
  }
}

TEST(Relight, ALightingBakedAsideIsTakenInWithoutBakingAgainUnlessTheTerrainChanged) {
  const std::vector<LightSource> before = PointRow(2, 2600);
  std::vector<LightSource> after = before;
  for (const LightSource& light : PointRow(9, 1800)) after.push_back(light);
  const std::pair<const char*, std::function<void(TerrainFixture&)>> meanwhile[] = {
      {"nothing", [](TerrainFixture&) {}},
      {"a light changed", [](TerrainFixture& t) { t.land.SetLighting(PointRow(1, 900), true); }},
      {"shadows turned off", [&](TerrainFixture& t) { t.land.SetLighting(before, false); }},
      {"the ground rebuilt", [](TerrainFixture& t) { t.Load(Hills(2000)); }},
  };
  for (const auto& [name, change] : meanwhile) {
    TerrainFixture t;
    t.Load(Hills(11));
    t.land.SetLighting(before, true);
    LightingAside aside = t.land.CopyForBake(after, true);
    NullProgress unwatched;
    ELandScape::BakeAside(aside, unwatched);
    EXPECT_EQ(aside.bake.LastTraced(), 9) << name;  // the lights before are reused
    change(t);
    const std::vector<LightSource> lightsNow = t.land.Lights();
    const std::vector<uint32_t> coloursNow = BufferColours(t);
    if (std::string(name) != "nothing") {
      EXPECT_THROW(t.land.TakeLighting(std::move(aside)), std::logic_error) << name;
      EXPECT_EQ(t.land.Lights(), lightsNow) << name;
      EXPECT_EQ(BufferColours(t), coloursNow) << name;
      continue;
    }
    EXPECT_EQ(BufferColours(t), FullBake(t.land, before));  // the terrain waits for the take
    t.land.TakeLighting(std::move(aside));
    EXPECT_EQ(t.land.Lights(), after);
    EXPECT_EQ(BufferColours(t), FullBake(t.land, after));
    EXPECT_EQ(t.land.Bake().FreshTraces(after), 0);
  }
}

TEST(Relight, TracesHandedBackAreReusedOnlyOnTheGroundTheyWereCastOn) {
  TerrainFixture t;
  t.Load(Hills(7));
  const std::vector<LightSource> lights = PointRow(5, 2200);
  t.land.SetLighting(lights, true);
  EXPECT_EQ(t.land.Bake().LastTraced(), 5);

  // Shadows off and on again, the traces handed back: no light is traced again.
  LightBake kept = t.land.SetLighting(lights, false);
  EXPECT_EQ(kept.FreshTraces(lights), 0);
  t.land.SetLighting(lights, true, std::move(kept));
  EXPECT_EQ(t.land.Bake().LastTraced(), 0);
  EXPECT_EQ(BufferColours(t), FullBake(t.land, lights));

  // Two lights changed and back: the two traces the change left unused serve the way back.
  std::vector<LightSource> moved = lights;
  moved[1].Position.x += 900, moved[3].Position.z += 900;
  kept = t.land.SetLighting(moved, true);
  EXPECT_EQ(t.land.Bake().LastTraced(), 2);
  t.land.SetLighting(lights, true, std::move(kept));
  EXPECT_EQ(t.land.Bake().LastTraced(), 0);
  EXPECT_EQ(BufferColours(t), FullBake(t.land, lights));

  // Traces kept across a rebuild of the ground are cast again.
  kept = t.land.SetLighting(lights, false);
  t.Load(Hills(2000));
  t.land.SetLighting(lights, true, std::move(kept));
  EXPECT_EQ(t.land.Bake().LastTraced(), 5);
  EXPECT_EQ(BufferColours(t), FullBake(t.land, lights));
}
