// Placing objects on the terrain: dragging them over hills, up and down, onto the grid; dropping
// them to the ground; laying pasted records out around a point.
#include <QImage>
#include <cmath>

#include "engine/ViewRay.h"
#include "project/ObjectDrag.h"
#include "project/ObjectPlacement.h"
#include "project/ProjectFixture.h"

namespace {
constexpr int Size = 400;
}

class ObjectDragTest : public ProjectTest {
 protected:
  // A slope rising along x with a bump, two boxes on it (one 50 above the ground, one on it)
  // and a camera looking down at them.
  void SetUp() override {
    QImage hills(81, 81, QImage::Format_RGB32);
    for (int y = 0; y < 81; ++y) {
      for (int x = 0; x < 81; ++x) hills.setPixel(x, y, qRgb(std::min(255, 3 * x + (y % 7) * 5), 0, 0));
    }
    files_.Write("\\hills.hmp", "");
    ASSERT_TRUE(hills.save(QString::fromStdString(files_.Full("\\hills.hmp")), "BMP"));
    files_.Write("\\box.vtr", BoxModelText(20, 40));
    files_.Write("\\low.vtr", BoxModelText(20, 40, -15));
    Load(WriteProject({R"("m","\hills.hmp","\blood ground.bmp")", R"("o","\box.vtr",3000,0,3000,1,0,0)",
                       R"("o","\low.vtr",3600,0,3300,1,0,0)"}));
    land_ = scene_.Landscape.get();
    Object(1).MoveNColor(0, *GroundHeightAt(*land_, 3000, 3000) + 50, 0);
    Object(2).MoveNColor(0, *GroundHeightAt(*land_, 3600, 3300), 0);
    scene_.Camera.CamEye = {3300, 2500, 1000};
    scene_.Camera.CamDir = VecNormalize({0, -1, 1});
  }
  EObject& Object(int k) { return scene_.Object(k); }
  ViewRay Ray(double x, double y) { return *RayAtPixel(scene_.Camera, x, y, Size, Size); }
  D3DVECTOR Ground(double x, double y) {
    D3DVECTOR hit;
    const ViewRay ray = Ray(x, y);
    EXPECT_NE(land_->RayCollision(ray.Start, ray.End, hit), 0);
    return hit;
  }
  double Clearance(const EObject& o) {
    return o.Position().y - *GroundHeightAt(*land_, o.Position().x, o.Position().z);
  }

  ELandScape* land_ = nullptr;
};

TEST_F(ObjectDragTest, ADragFollowsTheGroundKeepingEachObjectsHeightAboveIt) {
  const double clearance[2] = {Clearance(Object(1)), Clearance(Object(2))};
  EXPECT_NEAR(clearance[0], 50, 1e-3);
  const D3DVECTOR grab = Ground(200, 200);
  ObjectDrag drag({&Object(1), &Object(2)}, *land_, grab);
  const float x0[2] = {Object(1).Position().x, Object(2).Position().x},
              z0[2] = {Object(1).Position().z, Object(2).Position().z};

  struct Step {
    const char* what;
    double px, py;
  };
  for (const Step& step :
       {Step{"up the slope", 330, 120}, Step{"down again", 80, 300}, Step{"back", 200, 200}}) {
    drag.Follow(Ray(step.px, step.py), false, std::nullopt);
    const D3DVECTOR at = Ground(step.px, step.py);
    for (int k = 0; k < 2; ++k) {
      const EObject& o = Object(k + 1);
      EXPECT_NEAR(o.Position().x, x0[k] + (at.x - grab.x), 0.01) << step.what;
      EXPECT_NEAR(o.Position().z, z0[k] + (at.z - grab.z), 0.01) << step.what;
      EXPECT_NEAR(Clearance(o), clearance[k], 0.01) << step.what << ", object " << k + 1;
    }
  }
  EXPECT_FALSE(drag.Moved());  // back where it began: nothing to undo

  // Shift: only up and down, by how much the line of sight rises across the grabbed point.
  const float x1 = Object(1).Position().x, z1 = Object(1).Position().z, y1 = Object(1).Position().y,
              y2 = Object(2).Position().y;
  drag.Follow(Ray(200, 200), true, std::nullopt);
  drag.Follow(Ray(200, 150), true, std::nullopt);
  EXPECT_EQ(Object(1).Position().x, x1);
  EXPECT_EQ(Object(1).Position().z, z1);
  EXPECT_GT(Object(1).Position().y, y1 + 10);
  EXPECT_NEAR(Object(1).Position().y - y1, Object(2).Position().y - y2, 1e-3);

  // Back on the ground with a grid: exact multiples, still above the ground as now.
  const double lifted = Clearance(Object(1));
  drag.Follow(Ray(200, 150), false, 100.0);
  drag.Follow(Ray(260, 170), false, 100.0);
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(std::fmod(Object(k).Position().x, 100.0f), 0) << Object(k).Position().x;
    EXPECT_EQ(std::fmod(Object(k).Position().z, 100.0f), 0) << Object(k).Position().z;
  }
  EXPECT_NEAR(Clearance(Object(1)), lifted, 0.01);
}

TEST_F(ObjectDragTest, OffTheTerrainObjectsMoveOnTheLevelWhereTheDragBegan) {
  const D3DVECTOR grab = Ground(200, 200);
  ObjectDrag drag({&Object(1)}, *land_, grab);
  const float x0 = Object(1).Position().x;
  // A line of sight reaching the level of the grab beyond the terrain's edge (x < 0).
  const D3DVECTOR beyond{-2000, grab.y, 3000};
  ViewRay ray{{beyond.x, beyond.y + 1000, beyond.z - 1000}, {beyond.x, beyond.y - 1000, beyond.z + 1000}};
  D3DVECTOR unused;
  ASSERT_EQ(land_->RayCollision(ray.Start, ray.End, unused), 0);
  drag.Follow(ray, false, std::nullopt);
  EXPECT_NEAR(Object(1).Position().x, x0 + beyond.x - grab.x, 0.01);
  // A line of sight that never comes down to that level moves nothing.
  const float x1 = Object(1).Position().x;
  drag.Follow({{0, grab.y + 10, 0}, {1000, grab.y + 500, 1000}}, false, std::nullopt);
  EXPECT_EQ(Object(1).Position().x, x1);
}

TEST_F(ObjectDragTest, DropToGroundRestsTheModelsLowestPointOnTheTerrain) {
  // The first box stands on its position, 50 above the ground; the second reaches 15 below it.
  EXPECT_NEAR(*DropToGroundShift(Object(1), *land_), -50, 1e-3);
  EXPECT_NEAR(*DropToGroundShift(Object(2), *land_), 15, 1e-3);
  float dx = 0.6f, dy = 0.5f, dz = 0.8f;
  Object(2).Rotate(0.3, 0, dx, dy, dz);  // turned and tilted: its lowest corner counts
  float lowest = 1e9f;
  for (const ObjTriangle& t : Object(2).Triangles()) {
    for (const LitVertex& v : t.World) lowest = std::min(lowest, v.y);
  }
  const double shift = *DropToGroundShift(Object(2), *land_);
  EXPECT_NEAR(lowest + shift, *GroundHeightAt(*land_, Object(2).Position().x, Object(2).Position().z), 1e-3);
  // No terrain, no ground to drop to.
  ELandScape empty;
  EXPECT_FALSE(DropToGroundShift(Object(1), empty));
  EXPECT_FALSE(GroundHeightAt(*land_, 1e30, 0));
}

TEST(ObjectPlacement, SnapAndPastedLayout) {
  struct Case {
    double value, grid, snapped;
  };
  for (const Case& c : {Case{12.4, 25, 0}, Case{12.5, 25, 25}, Case{-37.5, 25, -50}, Case{449.99, 300, 300},
                        Case{450, 300, 600}, Case{-1234567.8, 150, -1234500}, Case{7.3, 0, 7.3}}) {
    EXPECT_EQ(SnapToGrid(c.value, c.grid), c.snapped) << c.value << " on " << c.grid;
  }
  std::vector<ObjectRecord> records{{1, "\\a.vtr", {10, 5, 10}, {1, 0, 0}},
                                    {2, "\\b.vtr", {110, 25, 60}, {0, 0, 1}}};
  CentreRecordsOn(records, {1000, 200, 2000}, std::nullopt);
  EXPECT_EQ(records[0].position, (std::array<float, 3>{950, 190, 1975}));
  EXPECT_EQ(records[1].position, (std::array<float, 3>{1050, 210, 2025}));
  CentreRecordsOn(records, {1003, 200, 2001}, 50.0);
  EXPECT_EQ(records[0].position, (std::array<float, 3>{950, 190, 2000}));
  EXPECT_EQ(records[1].position, (std::array<float, 3>{1050, 210, 2050}));
  EXPECT_EQ(records[1].direction, (std::array<float, 3>{0, 0, 1}));
}
