// Changing the heights of a few corners of a built terrain: the cells around them, and the
// shadows the new ground casts or lifts, end exactly as a rebuild from the new heights would
// make them, and only the range of the vertex buffer those cells take is written.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "terrain/TerrainFixture.h"
#include "terrain/TerrainRays.h"

namespace {
// Scales each red level by 12. Note that red takes the column first, so heights[r][c] reads red(c,
// r).
HeightArray HeightsOf(const RedOf& red) {
  HeightArray heights{};
  for (int r = 0; r < HeightsSize; ++r)
    for (int c = 0; c < HeightsSize; ++c) heights[r][c] = 12.0f * red(c, r);
  return heights;
}

// The faces a rebuild from `heights` gives, lit as `land` is lit.
TerrainMesh Rebuilt(const HeightArray& heights, const ELandScape& land) {
  TerrainMesh mesh;
  mesh.BuildMesh(heights, land.GridSize(), land.CellSize());
  if (land.UseShadows()) BakeLighting(mesh, land.Lights(), RayCollision);
  return mesh;
}

// Faces are compared byte for byte, so positions and baked colours must both match. Band highs per
// face and the low of each row band must match too, over indices 1 to GridSize.
void ExpectSameFaces(const TerrainMesh& got, const TerrainMesh& want, const char* step) {
  for (int a = 1; a <= want.GridSize(); ++a) {
    for (int b = 1; b <= want.GridSize(); ++b) {
      ASSERT_EQ(std::memcmp(&got.Face(a, b), &want.Face(a, b), sizeof(TerrainFace)), 0)
          << step << ": face " << a << ", " << b;
      ASSERT_EQ(got.Band(a, b).high, want.Band(a, b).high) << step;
    }
    ASSERT_EQ(got.RowBand(a).low, want.RowBand(a).low) << step;
  }
}

// The drawn buffer must hold exactly the mesh's vertex list, in the same order and with the same
// length.
void ExpectBufferHoldsTheFaces(TerrainFixture& t) {
  const std::vector<LitVertex> list = t.land.Mesh().VertexList();
  const auto buffer = t.Drawn()->Vertices();
  ASSERT_EQ(buffer.size(), list.size());
  EXPECT_TRUE(std::equal(list.begin(), list.end(), buffer.begin()));
}
}  // namespace

// The loop covers both branches of Rebuilt, since the rebuild bakes lighting only when the terrain
// uses shadows.
TEST(HeightChange, TheTerrainEndsAsARebuildFromTheNewHeightsWouldMakeIt) {
  for (bool shadows : {true, false}) {
    TerrainFixture t;
    t.Load(Hills(3));
    t.land.SetLighting(
        {{.Position = {6000, 2600, 17000}, .R = 200, .G = 180, .B = 160, .Kind = PointLight},
         {.Position = {15000, 4000, 4000}, .R = 90, .G = 120, .B = 255, .Kind = PointLight},
         {.Direction = {0.55f, -0.3f, 0.2f}, .R = 230, .G = 220, .B = 200, .Kind = DirectionalLight},
         {.R = 30, .G = 30, .B = 30, .Kind = AmbientLight}},
        shadows);
    // These heights are kept in step with the terrain, so each step edits what the step before
    // left: the trench is dug where the ridge was raised, and the last step must still change
    // nothing.
    HeightArray heights = HeightsOf(Hills(3));
    struct Step {
      const char* name;
      CornerBlock corners;
      std::function<float(float)> height;
    } steps[] = {
        {"a ridge raised across the light", {30, 10, 33, 60}, [](float h) { return h + 1500; }},
        {"the highest peak yet", {50, 50, 50, 50}, [](float) { return 3060.0f; }},
        {"the ridge lowered into a trench", {30, 10, 33, 60}, [](float) { return 0.0f; }},
        {"a corner of the grid", {76, 76, 79, 79}, [](float h) { return h + 700; }},
        {"nothing changes", {10, 10, 12, 12}, [](float h) { return h; }},
    };
    // Each step first edits the local heights over the inclusive block of corners, then passes
    // both to ChangeHeights. The result is then compared with a mesh rebuilt from the whole array.
    for (const Step& step : steps) {
      for (int i = step.corners.row0; i <= step.corners.row1; ++i)
        for (int j = step.corners.col0; j <= step.corners.col1; ++j)
          heights[i][j] = step.height(heights[i][j]);
      t.land.ChangeHeights(heights, step.corners);
      ExpectSameFaces(t.land.Mesh(), Rebuilt(heights, t.land), step.name);
      ExpectBufferHoldsTheFaces(t);
    }
  }
}

TEST(HeightChange, OnlyTheRangeOfTheChangedCellsIsWritten) {
  TerrainFixture t;
  t.Load(Hills(5));
  HeightArray heights = HeightsOf(Hills(5));
  heights[40][40] += 500;
  heights[41][41] += 500;
  // Drawing once before the change creates the buffer, and clearing the calls leaves only the
  // writes the change causes.
  t.Drawn();
  t.device.ClearCalls();

  const CellBlock changed = t.land.ChangeHeights(heights, {40, 40, 41, 41});
  t.Drawn();

  // Corners 40 and 41 border cells 40 to 42, since each corner touches the cells on both of its
  // sides.
  EXPECT_EQ(changed, (CellBlock{40, 40, 42, 42}));
  // No new buffer is made; the existing one is written in place.
  EXPECT_TRUE(t.device.CallsOf(DeviceOp::CreateVertexBuffer).empty());
  const auto writes = t.device.CallsOf(DeviceOp::WriteVertexBuffer);
  ASSERT_EQ(writes.size(), 1u);
  // Offsets are counted in faces of six LitVertex each.
  const uint32_t face = sizeof(LitVertex) * 6;
  EXPECT_EQ(writes[0].buffer, t.renderer.Buffer());
  // Face (40, 40) comes after 39 × 79 + 39 = 3120 faces.
  EXPECT_EQ(writes[0].a, face * (39 * 79 + 39));                     // from face (40, 40)
  // Face (42, 42) ends after 41 × 79 + 42 = 3281 faces, so the write spans 161 faces.
  EXPECT_EQ(writes[0].b, face * ((41 * 79 + 42) - (39 * 79 + 39)));  // to face (42, 42)
  ExpectBufferHoldsTheFaces(t);
  EXPECT_EQ(t.land.Vertices(), t.land.Mesh().VertexList());

  // Corners outside the grid change nothing.
  t.device.ClearCalls();
  EXPECT_TRUE(t.land.ChangeHeights(heights, {81, 81, 90, 90}).Empty());
  // Drawing after an empty change must write nothing to the buffer.
  t.Drawn();
  EXPECT_TRUE(t.device.CallsOf(DeviceOp::WriteVertexBuffer).empty());
}
