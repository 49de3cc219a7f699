/*
 * Tests how the terrain mesh is built and drawn, either by loading a heightmap through
 * TerrainFixture or by calling TerrainMesh::BuildMesh directly. They check the face normals, the
 * slope greys, the layout of the vertex list, the single vertex buffer written to the device, the
 * order of the draw calls, and how SelectFace marks a face red. Faces are addressed as Face(a, b),
 * with both indices running from 1 to 79, and each face holds six vertices.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "terrain/TerrainFixture.h"
#include "terrain/TerrainLoad.h"
#include "terrain/TerrainMesh.h"

namespace {
// Returns a HeightArray with every entry set to `height`, which is 0 unless a value is given.
HeightArray Flat(float height = 0) {
  HeightArray h;
  for (auto& row : h) row.fill(height);
  return h;
}

// Puts the same level in the three low bytes. For example, Grey(180) = 180 + 46080 + 11796480 =
// 11842740, the value checked at the end of the sloped-face test.
uint32_t Grey(uint32_t g) { return g + 256 * g + 65536 * g; }
}  // namespace

TEST(TerrainMesh, ALevelHeightmapGivesWhiteLevelFaces) {
  TerrainFixture t;
  t.Load([](int, int) { return 42; });
  const TerrainMesh& mesh = t.land.Mesh();
  // A grid of 79 cells per side gives 79 × 79 = 6241 faces, and two triangles per face gives 12482
  // triangles.
  EXPECT_EQ(mesh.GridSize(), 79);
  EXPECT_EQ(mesh.CellSize(), 300);
  EXPECT_EQ(t.land.FaceCount(), 6241);
  EXPECT_EQ(t.land.TriangleCount(), 12482);
  for (int a = 1; a <= 79; ++a) {
    for (int b = 1; b <= 79; ++b) {
      const TerrainFace& f = mesh.Face(a, b);
      ASSERT_EQ(f.Normal1, (D3DVECTOR{0, 1, 0}));
      ASSERT_EQ(f.Normal2, (D3DVECTOR{0, 1, 0}));
      // 16777215 is the value SlopeGrey(1.0f) gives, so level ground is full white.
      for (const LitVertex& v : f.Vert) ASSERT_EQ(v.color, 16777215u);
      // A loaded level of 42 becomes a vertex y of 504, twelve times the level.
      for (const LitVertex& v : f.Vert) ASSERT_EQ(v.y, 504);
    }
  }
}

TEST(TerrainMesh, NormalsAndGreysOfSlopedFaces) {
  // Each case sets the four corner heights of face (1, 1). The expected greys equal 255 × normal
  // y, rounded: 255 × 0.0976 ≈ 24.9 gives 25, and 255 × 0.7071 ≈ 180.3 gives 180.
  struct Case {
    const char* name;
    float p00, p10, p11, p01;
    D3DVECTOR normal1, normal2;
    uint32_t grey1, grey2;
  } cases[] = {
      {"only P11 raised", 0, 0, 3060, 0, {0, 0.0976f, -0.9952f}, {-0.9952f, 0.0976f, 0}, 25, 25},
      {"45 degrees along X", 0, 300, 300, 0, {-0.7071f, 0.7071f, 0}, {-0.7071f, 0.7071f, 0}, 180, 180},
      {"45 degrees along Z", 0, 0, 300, 300, {0, 0.7071f, -0.7071f}, {0, 0.7071f, -0.7071f}, 180, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeightArray h = Flat();
    h[0][0] = c.p00;
    h[1][0] = c.p10;
    h[1][1] = c.p11;
    h[0][1] = c.p01;
    TerrainMesh mesh;
    // With a cell size of 300, a rise of 300 across one cell is the 45-degree slope in the second
    // and third cases.
    mesh.BuildMesh(h, 79, 300);
    const TerrainFace& f = mesh.Face(1, 1);
    EXPECT_NEAR(f.Normal1.x, c.normal1.x, 1e-4);
    EXPECT_NEAR(f.Normal1.y, c.normal1.y, 1e-4);
    EXPECT_NEAR(f.Normal1.z, c.normal1.z, 1e-4);
    EXPECT_NEAR(f.Normal2.x, c.normal2.x, 1e-4);
    EXPECT_NEAR(f.Normal2.y, c.normal2.y, 1e-4);
    EXPECT_NEAR(f.Normal2.z, c.normal2.z, 1e-4);
    // Vert[0..2] belong to the first triangle (Normal1) and Vert[3..5] to the second (Normal2).
    for (int k = 0; k < 3; ++k) EXPECT_EQ(f.Vert[k].color, Grey(c.grey1));
    for (int k = 3; k < 6; ++k) EXPECT_EQ(f.Vert[k].color, Grey(c.grey2));
  }
  EXPECT_EQ(Grey(180), 11842740u);
}

TEST(TerrainMesh, GreysRoundHalfToEven) {
  // 255 · 0.5 = 127.5 lies exactly on a half: it goes to the even 128.
  EXPECT_EQ(SlopeGrey(0.5f), Grey(128));
  EXPECT_EQ(SlopeGrey(1.0f), 16777215u);
  EXPECT_EQ(SlopeGrey(0.0f), 0u);
}

// The list holds 6241 × 6 = 37446 face vertices plus two trailing entries. Vertex k of face (a, b)
// sits at index 474·(a−1) + 6·(b−1) + (k−1), where 474 = 79 × 6. For example, (79, 79, 6) gives
// 36972 + 468 + 5 = 37445.
TEST(TerrainMesh, VertexListOrderAndBuffer) {
  TerrainFixture t;
  t.Load(Hills(11));
  const std::vector<LitVertex>& list = t.land.Vertices();
  ASSERT_EQ(list.size(), 37448u);
  EXPECT_EQ(t.land.VertexCount(), 37448);
  const TerrainMesh& mesh = t.land.Mesh();
  struct Case {
    int index, a, b, k;
  } cases[] = {{0, 1, 1, 1}, {5, 1, 1, 6}, {6, 1, 2, 1}, {474, 2, 1, 1}, {37445, 79, 79, 6}};
  for (const Case& c : cases) EXPECT_EQ(list[c.index], mesh.Face(c.a, c.b).Vert[c.k - 1]) << c.index;
  // The two entries after the last face stay default-constructed.
  EXPECT_EQ(list[37446], LitVertex{});
  EXPECT_EQ(list[37447], LitVertex{});

  const VertexBuffer* buffer = t.Drawn();
  ASSERT_NE(buffer, nullptr);
  // The buffer holds all 37448 entries, padding included, at the 24-byte stride set as the stream
  // source: 37448 × 24 = 898752.
  EXPECT_EQ(buffer->Length(), 898752u);
  EXPECT_EQ(0, std::memcmp(buffer->Bytes().data(), list.data(), 898752));
  // Exactly one buffer is created and it is written once.
  const auto created = t.device.CallsOf(DeviceOp::CreateVertexBuffer);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].a, 898752u);
  EXPECT_EQ(created[0].c, D3DFVF_LITVERTEX);
  EXPECT_EQ(t.device.CallsOf(DeviceOp::WriteVertexBuffer).size(), 1u);
}

TEST(TerrainMesh, RenderDrawsEveryFaceFromTheBuffer) {
  TerrainFixture t;
  WriteBitmap(t.folder, "tex.bmp", HeightPicture([](int, int) { return 9; }, 4, 4));
  // The ground texture is a 4 × 4 picture of level 9. Its path is passed with a leading backslash,
  // next to the written heightmap.
  LoadTerrain(t.land, "\\tex.bmp", WriteBitmap(t.folder, "map.hmp", HeightPicture(Hills(1))));
  t.Drawn();
  // Clears the calls made during loading and buffer creation, so only Draw's four calls remain.
  t.device.ClearCalls();
  t.renderer.Draw();
  const auto& calls = t.device.Calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].op, DeviceOp::SetStreamSource);
  EXPECT_EQ(calls[0].buffer, t.renderer.Buffer());
  EXPECT_EQ(calls[0].b, 24u);
  EXPECT_EQ(calls[1].op, DeviceOp::SetVertexShader);
  EXPECT_EQ(calls[1].a, 322u);
  EXPECT_EQ(calls[2].op, DeviceOp::SetTexture);
  EXPECT_EQ(calls[2].texture, t.renderer.DeviceTexture());
  ASSERT_NE(calls[2].texture, nullptr);
  EXPECT_EQ(calls[3].op, DeviceOp::DrawPrimitive);
  EXPECT_EQ(calls[3].a, D3DPT_TRIANGLELIST);
  EXPECT_EQ(calls[3].b, 0u);
  // The draw starts at vertex 0 and draws 12482 triangles, two per face.
  EXPECT_EQ(calls[3].c, 12482u);
}

// x picks the column b and y the row a. The inputs 2.5 and 79.4 land on 2 and 79, while 0.4, 80
// and NaN mark no face.
TEST(TerrainMesh, SelectFaceMarksOneFaceRedAndAlwaysRebuilds) {
  TerrainFixture t;
  t.Load([](int, int) { return 0; });
  struct Case {
    float x, y;
    int markedA, markedB;  // 0: none
  } cases[] = {{5, 2, 2, 5}, {0.4f, 2, 0, 0}, {2.5f, 79.4f, 79, 2}, {80, 1, 0, 0}, {NAN, 3, 0, 0}};
  for (const Case& c : cases) {
    // Reloading before each case clears any red left by the previous selection.
    t.Load([](int, int) { return 0; });
    t.Drawn();
    t.device.ClearCalls();
    t.land.SelectFace(c.x, c.y);
    const auto drawn = t.Drawn()->Vertices();
    // A selection rebuilds the buffer once even when it marks nothing.
    EXPECT_EQ(t.device.CallsOf(DeviceOp::CreateVertexBuffer).size(), 1u);
    int red = 0;
    // Counts only the 37446 face vertices and skips the two padding entries.
    for (std::size_t i = 0; i < 37446; ++i) red += drawn[i].color == 0xFF0000u;
    if (c.markedA == 0) {
      EXPECT_EQ(red, 0) << c.x << "," << c.y;
      continue;
    }
    EXPECT_EQ(red, 6) << c.x << "," << c.y;
    // Uses the same index formula as the vertex-order test. The six vertices of the marked face
    // are consecutive.
    const std::size_t first = 474 * (c.markedA - 1) + 6 * (c.markedB - 1);
    for (std::size_t i = first; i < first + 6; ++i) EXPECT_EQ(drawn[i].color, 0xFF0000u);
  }
}
