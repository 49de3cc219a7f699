/*
 * Loads terrains from heightmap pictures and checks the heights, positions and texture coordinates
 * that result, the range checks on face and vertex numbers, loading and keeping of the texture,
 * failed loads and lighting on load. Each height is the pixel's red level times 12, so red 255
 * gives 3060. Face (a, b) starts at pixel column b - 1, row a - 1; its vertex 1 is that corner and
 * vertex 3 the one a cell further in both X and Z.
 */
#include <gtest/gtest.h>

#include <QBuffer>

#include "platform/FileError.h"
#include "terrain/HeightMap.h"
#include "terrain/TerrainFixture.h"
#include "terrain/TerrainLoad.h"

namespace {
int Red0At(int x, int y, int red) { return x == 0 && y == 0 ? red : 0; }
}  // namespace

TEST(TerrainInit, OnePixelHeightmapRaisesOnlyTheFirstCorner) {
  TerrainFixture t;
  t.Load([](int x, int y) { return Red0At(x, y, 255); });
  ELandScape& land = t.land;
  EXPECT_EQ(land.GetY(1, 1, 1), 3060);
  EXPECT_EQ(land.GetY(1, 1, 4), 3060);
  // Pixel (0, 0) is vertex 1 of face (1, 1) and is repeated as its vertex 4; no other vertex of
  // any face sits on it, so exactly two are raised.
  int raised = 0;
  for (int a = 1; a <= 79; ++a) {
    for (int b = 1; b <= 79; ++b) {
      for (int k = 1; k <= 6; ++k) raised += land.GetY(a, b, k) != 0;
    }
  }
  EXPECT_EQ(raised, 2);
}

TEST(TerrainInit, PixelColumnIsWorldZAndRowIsWorldX) {
  TerrainFixture t;
  t.Load([](int x, int y) { return x == 5 && y == 2 ? 10 : 0; });
  // Corner P00 of face (3, 6) is image pixel (5, 2).
  EXPECT_EQ(t.land.GetX(3, 6, 1), 600);
  EXPECT_EQ(t.land.GetZ(3, 6, 1), 1500);
  EXPECT_EQ(t.land.GetY(3, 6, 1), 120);
}

TEST(TerrainInit, OnlyTheTopLeftOfALargePictureCounts) {
  TerrainFixture t;
  // Vertex 3 of every face reads a pixel in columns and rows 1 to 79, all inside the 80-pixel
  // square of red 3, so every height is 36 and the red 250 beyond never shows.
  t.Load(HeightPicture([](int x, int y) { return x < 80 && y < 80 ? 3 : 250; }, 200, 200));
  for (int a = 1; a <= 79; ++a) {
    for (int b = 1; b <= 79; ++b) ASSERT_EQ(t.land.GetY(a, b, 3), 36) << a << "," << b;
  }
}

TEST(TerrainInit, ASmallPictureLeavesTheCanvasGreyAround) {
  TerrainFixture t;
  t.Load(HeightPicture([](int, int) { return 0; }, 10, 10));
  EXPECT_EQ(t.land.GetY(1, 1, 3), 0);                           // pixel (1, 1)
  // Pixel (10, 10) lies just past both edges of the 10 by 10 picture, so it takes the canvas
  // background's red instead of 0.
  EXPECT_EQ(t.land.GetY(10, 10, 3), CanvasBackgroundRed * 12);  // pixel (10, 10)
  EXPECT_EQ(t.land.GetY(1, 10, 6), CanvasBackgroundRed * 12);   // pixel (10, 0)
  EXPECT_EQ(t.land.GetY(79, 79, 3), 2544);
}

TEST(TerrainInit, ReadsThePictureFormatFromItsContent) {
  TerrainFixture t;
  QImage picture = HeightPicture([](int x, int) { return x; });
  QByteArray png;
  QBuffer buffer(&png);
  picture.save(&buffer, "PNG");
  t.folder.Write("valley.bmp", png.toStdString());  // a PNG under a bitmap's name
  LoadTerrain(t.land, std::nullopt, "\\valley.bmp");
  // Red equals the column, so vertex 3 of face (79, 79), at column 79, gives 79 * 12 = 948
  // although the content is a PNG under a bitmap's name.
  EXPECT_EQ(t.land.GetY(79, 79, 3), 79 * 12);
  EXPECT_EQ(t.land.GetY(1, 1, 1), 0);
}

TEST(TerrainInit, CornersAndTextureCoordinatesOfTheLastFace) {
  TerrainFixture t;
  t.Load([](int x, int y) { return x == 79 && y == 79 ? 200 : 0; });
  EXPECT_EQ(t.land.GetY(79, 79, 3), 2400);
  EXPECT_EQ(t.land.GetU(79, 79, 3), 1.0f);
  EXPECT_EQ(t.land.GetV(79, 79, 3), 1.0f);
  EXPECT_EQ(t.land.GetX(79, 79, 3), 23700);
  EXPECT_EQ(t.land.GetZ(79, 79, 3), 23700);
  // Vertex 2 is one cell further in X and vertex 6 one cell further in Z; V follows X and U
  // follows Z, each growing by 1/79 per cell so the texture spans the 79 cells once.
  EXPECT_EQ(t.land.GetX(1, 1, 2), 300);
  EXPECT_EQ(t.land.GetZ(1, 1, 2), 0);
  EXPECT_EQ(t.land.GetU(1, 1, 2), 0);
  EXPECT_EQ(t.land.GetV(1, 1, 2), 1.0f / 79);
  EXPECT_EQ(t.land.GetU(1, 1, 6), 1.0f / 79);
}

TEST(TerrainInit, VertexNumbersRoundHalfToEvenAndStayInRange) {
  TerrainFixture t;
  t.Load([](int, int) { return 0; });
  EXPECT_EQ(t.land.GetX(1, 1, 4.5f), t.land.GetX(1, 1, 4));
  EXPECT_EQ(t.land.GetZ(1, 1, 6.5f), t.land.GetZ(1, 1, 6));
  EXPECT_EQ(t.land.GetX(1, 1, 1.5f), 300);  // vertex 2
  struct Case {
    int a, b;
    float vertex;
  } bad[] = {{1, 1, 7}, {1, 1, 0.5f}, {0, 1, 1}, {1, 0, 1}, {80, 1, 1}, {1, 80, 1}, {1, 1, NAN}, {1, 1, -6}};
  // Face numbers must lie in 1 to 79 and vertex numbers must round to 1 to 6; 0.5 rounds to 0, and
  // NaN and -6 fall outside as well.
  for (const Case& c : bad) {
    EXPECT_THROW(t.land.GetX(c.a, c.b, c.vertex), std::out_of_range) << c.a << "," << c.b << "," << c.vertex;
    EXPECT_THROW(t.land.GetV(c.a, c.b, c.vertex), std::out_of_range);
  }
}

TEST(TerrainInit, NothingIsReadableOrDrawnBeforeTheFirstInit) {
  TerrainFixture t;
  EXPECT_FALSE(t.land.IsLoaded());
  EXPECT_THROW(t.land.GetY(1, 1, 1), std::out_of_range);
  // With no terrain, UpdateLS is accepted but leaves nothing to sync, so the renderer has no
  // buffer and Draw issues no device call.
  t.land.UpdateLS(1, 1);
  EXPECT_EQ(t.Drawn(), nullptr);
  t.renderer.Draw();
  EXPECT_TRUE(t.device.Calls().empty());
}

TEST(TerrainInit, TheTextureIsLoadedOrKept) {
  TerrainFixture t;
  WriteBitmap(t.folder, "grass.bmp", HeightPicture([](int, int) { return 90; }, 16, 16));
  const std::string map = WriteBitmap(t.folder, "map.hmp", HeightPicture([](int, int) { return 1; }));

  // A load without a texture name keeps the current texture, here none; the later load without a
  // name keeps the grass, so the device texture is created only once.
  LoadTerrain(t.land, std::nullopt, map);
  EXPECT_EQ(t.land.GetTexture(), nullptr);
  LoadTerrain(t.land, "\\GRASS.bmp", map);  // stored names match without regard to case
  const TexturePicture* grass = t.land.GetTexture().get();
  ASSERT_NE(grass, nullptr);
  EXPECT_EQ(grass->image.width(), 16);
  t.Drawn();
  const Texture* drawn = t.renderer.DeviceTexture();
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->Width(), 16);
  LoadTerrain(t.land, std::nullopt, map);
  EXPECT_EQ(t.land.GetTexture().get(), grass);
  t.Drawn();
  EXPECT_EQ(t.renderer.DeviceTexture(), drawn);
  EXPECT_EQ(t.device.CallsOf(DeviceOp::CreateTexture).size(), 1u);
}

// The level is the red of the colour as stored, never blended with the canvas.
TEST(TerrainInit, AlphaIsIgnored) {
  TerrainFixture t;
  QImage picture(81, 81, QImage::Format_ARGB32);
  picture.fill(qRgba(100, 7, 9, 0));
  picture.setPixel(0, 0, qRgba(30, 0, 0, 128));
  QByteArray png;
  QBuffer buffer(&png);
  picture.save(&buffer, "PNG");
  t.folder.Write("alpha.hmp", png.toStdString());
  LoadTerrain(t.land, std::nullopt, "\\alpha.hmp");
  EXPECT_EQ(t.land.GetY(1, 1, 1), 30 * 12);
  EXPECT_EQ(t.land.GetY(40, 40, 1), 1200);
}

TEST(TerrainInit, AFileThatCannotBeReadNamesItAndLeavesTheTerrainAsItWas) {
  TerrainFixture t;
  WriteBitmap(t.folder, "grass.bmp", HeightPicture([](int, int) { return 90; }, 8, 8));
  LoadTerrain(t.land, "\\grass.bmp", WriteBitmap(t.folder, "good.hmp", HeightPicture(Hills(3))));
  const std::vector<LitVertex> before = t.land.Vertices();
  const uint64_t generation = t.land.Generation();
  const TexturePicture* texture = t.land.GetTexture().get();
  const float corner = t.land.GetY(40, 40, 1);
  t.folder.Write("broken.hmp", "BM this is not a picture");
  WriteBitmap(t.folder, "other.bmp", HeightPicture([](int, int) { return 1; }, 8, 8));

  struct Case {
    std::optional<std::string> texture;
    std::string heightmap, named;
  } cases[] = {
      {std::nullopt, "\\missing.hmp", "missing.hmp"},
      {std::nullopt, "\\broken.hmp", "broken.hmp"},
      {"\\missing.bmp", "\\good.hmp", "missing.bmp"},
      {"\\other.bmp", "\\broken.hmp", "broken.hmp"},  // a readable texture is not taken alone
  };
  // Each load must throw a FileError naming the file at fault and leave vertices, generation,
  // texture and heights as they were before it.
  for (const Case& c : cases) {
    try {
      LoadTerrain(t.land, c.texture, c.heightmap);
      ADD_FAILURE() << c.heightmap << " loaded";
    } catch (const FileError& e) {
      EXPECT_NE(e.File().find(c.named), std::string::npos) << e.what();
    }
    EXPECT_EQ(t.land.Vertices(), before);
    EXPECT_EQ(t.land.Generation(), generation);
    EXPECT_EQ(t.land.GetTexture().get(), texture);
    EXPECT_EQ(t.land.GetY(40, 40, 1), corner);
  }
}

TEST(TerrainInit, UseShadowsBakesTheLights) {
  TerrainFixture t;
  // Lights set before any terrain exists are kept and used by the next load; with shadows off the
  // flat terrain keeps its slope shading.
  t.land.SetLighting({{.R = 100, .G = 100, .B = 100, .Kind = 0}}, false);
  t.Load([](int, int) { return 7; });
  EXPECT_EQ(t.land.Vertices()[0].color, 16777215u);  // slope shading: level is white

  t.land.SetLighting(t.land.Lights(), true);
  t.Load([](int, int) { return 7; });
  // The loop covers the 79 * 474 = 37446 face vertices only.
  for (int i = 0; i < 37446; ++i) ASSERT_EQ(t.land.Vertices()[i].color, 3947580u) << i;
  EXPECT_EQ(t.Drawn()->Vertices()[100].color, 3947580u);
}
