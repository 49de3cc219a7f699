// Scattering objects with a brush: the spacing kept from every object, the density, the slope
// and height filters, the ground under every object, one seed giving the same objects, and
// erasing one model's objects or all.
#include <QImage>
#include <cmath>
#include <set>

#include "objects/TextureCache.h"
#include "project/ObjectPlacement.h"
#include "project/ObjectScatter.h"
#include "project/ProjectFixture.h"
#include "terrain/HeightMap.h"

namespace {
constexpr double Cell = 300;
// The ground: level 10 up to column 39 (world z 11 700), then a ramp of 20 levels a cell (about
// 39 degrees) up to level 250 at column 51, level from there on.
int LevelAtColumn(int column) { return std::clamp(10 + 20 * (column - 39), 10, 250); }

std::array<float, 4> Where(const EObject& o) {
  return {o.Position().x, o.Position().y, o.Position().z, o.Direction().x};
}
}  // namespace

class ObjectScatterTest : public ProjectTest {
 protected:
  void SetUp() override {
    QImage ground(81, 81, QImage::Format_RGB32);
    for (int y = 0; y < 81; ++y) {
      for (int x = 0; x < 81; ++x) ground.setPixel(x, y, qRgb(LevelAtColumn(x), 0, 0));
    }
    files_.Write("\\ramp.hmp", "");
    ASSERT_TRUE(ground.save(QString::fromStdString(files_.Full("\\ramp.hmp")), "BMP"));
    files_.Write("\\rock.vtr", BoxModelText(20, 40, -15));  // reaches 15 below its position
    files_.Write("\\tree.vtr", BoxModelText(10, 200));
    Load(WriteProject({R"("m","\ramp.hmp","\blood ground.bmp")"}));
    ASSERT_TRUE(scene_.Landscape->IsLoaded());
  }

  ScatterModel Model(const std::string& path, double weight = 1) {
    return {path, std::make_shared<const ModelRead>(ReadModel(path, cache_, false)), weight};
  }
  std::vector<ScatterModel> Both() { return {Model("\\rock.vtr"), Model("\\tree.vtr")}; }

  // One stroke of dabs at (x, z) points, its objects added to the scene as a command would.
  std::vector<EObject*> Stroke(const ScatterSettings& settings, std::vector<std::array<double, 2>> path,
                               uint32_t seed = 7, std::vector<ScatterModel> models = {}) {
    if (models.empty()) models = Both();
    ScatterStroke stroke(*scene_.Landscape, scene_.Objects, std::move(models), settings, seed, cache_);
    std::vector<EObject*> added;
    for (const auto& [x, z] : path) {
      for (auto& object : stroke.Dab(x, z)) {
        added.push_back(object.get());
        scene_.Objects.push_back(std::move(object));
      }
    }
    return added;
  }

  double Lowest(const EObject& o) {
    float lowest = 1e9f;
    for (const ObjTriangle& t : o.Triangles()) {
      for (const LitVertex& v : t.World) lowest = std::min(lowest, v.y);
    }
    return lowest;
  }

  TextureCache cache_;
};

TEST_F(ObjectScatterTest, ADabKeepsTheSpacingFromEveryObjectAndStandsEachOnTheGround) {
  // Objects already there, closer together than the spacing: new ones keep away from them too.
  Stroke({.radius = 3, .density = 50, .spacing = 0.2}, {{6000, 6000}});
  const std::size_t before = scene_.Objects.size();
  ASSERT_GT(before, 5u);

  const ScatterSettings settings{.radius = 8, .density = 50, .spacing = 1.5};
  const std::vector<EObject*> added = Stroke(settings, {{6000, 6000}, {6600, 6300}});
  ASSERT_GT(added.size(), 20u);
  // Spacing wins: 50 per 100 square cells would put objects about 1.4 cells apart.
  EXPECT_LT(added.size(), std::size_t(50 * std::numbers::pi * 64 / 100));
  for (const EObject* o : added) {
    const D3DVECTOR at = o->Position();
    for (const auto& other : scene_.Objects) {
      if (other.get() == o) continue;
      EXPECT_GE(std::hypot(other->Position().x - at.x, other->Position().z - at.z), 1.5 * Cell - 1e-3);
    }
    // Within the brush of one of the dabs, with the lowest point of the model on the ground.
    EXPECT_TRUE(std::hypot(at.x - 6000, at.z - 6000) <= 8 * Cell + 1e-3 ||
                std::hypot(at.x - 6600, at.z - 6300) <= 8 * Cell + 1e-3);
    EXPECT_NEAR(Lowest(*o), *GroundHeightAt(*scene_.Landscape, at.x, at.z), 1e-2);
  }
  // Both models are picked; a dab where the density is reached adds nothing.
  std::set<std::string> models;
  for (const EObject* o : added) models.insert(o->ModelPath());
  EXPECT_EQ(models.size(), 2u);
  EXPECT_TRUE(Stroke({.radius = 2, .density = 5, .spacing = 0.1}, {{6000, 6000}}).empty());
}

TEST_F(ObjectScatterTest, OneSeedAndOnePathGiveTheSameObjects) {
  const ScatterSettings settings{.radius = 6, .density = 10, .spacing = 1, .spin = 360};
  const std::vector<std::array<double, 2>> path = {{3000, 3000}, {3900, 3300}, {4800, 3600}};
  auto positions = [&](uint32_t seed) {
    std::vector<std::array<float, 4>> where;
    for (const EObject* o : Stroke(settings, path, seed)) where.push_back(Where(*o));
    scene_.Objects.clear();
    return where;
  };
  const auto first = positions(42);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(positions(42), first);
  EXPECT_NE(positions(43), first);
  // Spin 0: every object faces +z, as Add Object places one looking that way.
  for (const EObject* o : Stroke({.radius = 6, .density = 10, .spacing = 1, .spin = 0}, path)) {
    EXPECT_FLOAT_EQ(o->Direction().x, 0);
    EXPECT_FLOAT_EQ(o->Direction().z, 1);
  }
}

TEST_F(ObjectScatterTest, SlopeHeightAndTheTerrainsEdgeLimitWhereObjectsGo) {
  // A brush across the flat low ground, the ramp and the high ground.
  const double rampZ = 13500;
  struct Case {
    const char* name;
    ScatterSettings settings;
    double x, z;
    bool expectAny;
    std::function<bool(double slope, double level)> allowed;
  };
  const std::vector<Case> cases = {
      {"level ground only",
       {.radius = 12, .density = 10, .minSlope = 0, .maxSlope = 5},
       6000,
       rampZ,
       true,
       [](double s, double) { return s <= 5; }},
      {"steep ground only",
       {.radius = 12, .density = 10, .minSlope = 30, .maxSlope = 90},
       6000,
       rampZ,
       true,
       [](double s, double) { return s >= 30; }},
      {"high ground only",
       {.radius = 12, .density = 10, .minHeight = 200, .maxHeight = 255},
       6000,
       rampZ,
       true,
       [](double, double level) { return level >= 200; }},
      {"nothing that steep",
       {.radius = 6, .density = 10, .minSlope = 60, .maxSlope = 90},
       6000,
       rampZ,
       false,
       nullptr},
      {"off the terrain", {.radius = 5, .density = 10}, -3000, 6000, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene_.Objects.clear();
    const std::vector<EObject*> added = Stroke(c.settings, {{c.x, c.z}});
    EXPECT_EQ(!added.empty(), c.expectAny);
    for (const EObject* o : added) {
      const D3DVECTOR at = o->Position();
      EXPECT_TRUE(at.x >= 0 && at.z >= 0);
      const double level = *GroundHeightAt(*scene_.Landscape, at.x, at.z) / HeightPerLevel;
      EXPECT_TRUE(c.allowed(*GroundSlopeAt(*scene_.Landscape, at.x, at.z), level)) << at.x << ", " << at.z;
    }
  }
  // A brush over no terrain at all, an empty list and models of no weight add nothing.
  ELandScape none;
  EXPECT_TRUE(ScatterStroke(none, {}, Both(), {}, 1, cache_).Dab(6000, 6000).empty());
  EXPECT_TRUE(Stroke({}, {{6000, 6000}}, 1, {Model("\\rock.vtr", 0)}).empty());
  EXPECT_TRUE(ScatterStroke(*scene_.Landscape, {}, {}, {}, 1, cache_).Dab(6000, 6000).empty());
}

TEST_F(ObjectScatterTest, EraseTakesTheChosenModelsOrEveryObjectUnderTheBrush) {
  Stroke({.radius = 5, .density = 20, .spacing = 0.5}, {{6000, 6000}});
  const std::set<std::string> rocks = {"\\rock.vtr"};
  const auto under = [&](const std::set<std::string>* models) {
    return ObjectsUnderBrush(scene_.Objects, 6000, 6000, 3 * Cell, models);
  };
  const std::vector<std::size_t> all = under(nullptr), ofRocks = under(&rocks);
  ASSERT_FALSE(ofRocks.empty());
  EXPECT_LT(ofRocks.size(), all.size());
  for (std::size_t k = 0; k < scene_.Objects.size(); ++k) {
    const D3DVECTOR at = scene_.Objects[k]->Position();
    const bool inside = std::hypot(at.x - 6000, at.z - 6000) <= 3 * Cell;
    EXPECT_EQ(std::ranges::count(all, k) == 1, inside);
    EXPECT_EQ(std::ranges::count(ofRocks, k) == 1, inside && scene_.Objects[k]->ModelPath() == "\\rock.vtr");
  }
  EXPECT_TRUE(std::ranges::is_sorted(all));
}
