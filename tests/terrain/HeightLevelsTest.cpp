// 16-bit heightmaps: read from and written as 16-bit grey PNGs, heights L × 12 / 257 (so that
// 8-bit level l and 16-bit level 257 × l stand at one height), edits made on the 8-bit view keep
// the precision of what they left alone, and 8-bit heightmaps stay exactly as they were.
#include <gtest/gtest.h>

#include "platform/FileError.h"
#include "support/TestSupport.h"
#include "terrain/HeightLevels.h"
#include "terrain/HeightMap.h"
#include "terrain/HeightmapExport.h"
#include "terrain/HeightmapFile.h"
#include "terrain/HeightmapPictures.h"

TEST(HeightLevelsTest, SixteenBitPngsReadAndWriteAtFullPrecision) {
  TempFolder folder;
  const auto level = [](int x, int y) { return (x * 811 + y * 7) % 65536; };
  const std::string path = folder.Write("fine.png", EncodedAs(Grey16(81, 81, level), "PNG"));
  const QImage canvas = ReadHeightmapCanvas(path);
  ASSERT_TRUE(HasFineLevels(canvas));
  const HeightArray heights = HeightsOf(canvas);
  for (int y = 0; y < 81; ++y)
    for (int x = 0; x < 81; ++x)
      ASSERT_EQ(heights[y][x], static_cast<float>(level(x, y) * 12.0 / 257)) << x << y;
  for (int level = 0; level <= MaxFineLevel; ++level)
    ASSERT_EQ(HeightOfFineLevel(level), static_cast<float>(level * 12.0 / 257)) << level;
  // Saved and read again: the same levels.
  SaveHeightmapPicture(canvas, folder.File("again.hmp"));
  EXPECT_EQ(ReadHeightmapCanvas(folder.File("again.hmp")), canvas);
  // A smaller 16-bit picture: the background level where it does not reach, at 16 bits.
  const QImage small = ReadHeightmapCanvas(folder.Write("small.png", EncodedAs(Grey16(10, 5, level), "PNG")));
  EXPECT_EQ(FineLevelAt(small, 9, 4), level(9, 4));
  EXPECT_EQ(FineLevelAt(small, 10, 4), CanvasBackgroundRed * 257);
}

TEST(HeightLevelsTest, EightBitHeightmapsStayAsTheyWere) {
  // The program's own heightmap: read, it writes back to the very same bytes and heights.
  const std::string shipped = BuiltProgramFolder() + "/default.hmp";
  const QImage canvas = ReadHeightmapCanvas(shipped);
  EXPECT_FALSE(HasFineLevels(canvas));
  const std::string bytes = HeightmapFileBytes(canvas, shipped);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  TempFolder folder;
  EXPECT_EQ(ReadHeightmapCanvas(folder.Write("again.hmp", bytes)), canvas);
  // In 16 bits the heights stay where they were.
  const QImage fine = WithFineLevels(canvas);
  EXPECT_TRUE(HasFineLevels(fine));
  EXPECT_EQ(HeightsOf(fine), HeightsOf(canvas));
  EXPECT_TRUE(ChangedCorners(canvas, fine).Empty());
  EXPECT_EQ(CanvasOfHeights(HeightsOf(canvas), canvas), canvas);
  EXPECT_EQ(CanvasOfHeights(HeightsOf(fine), fine), fine);
}

TEST(HeightLevelsTest, EditsOnTheEightBitViewKeepTheRestAtSixteenBits) {
  FineLevelGrid levels{};
  for (int r = 0; r < 81; ++r)
    for (int c = 0; c < 81; ++c) levels[r][c] = static_cast<std::uint16_t>(1000 + r * 300 + c * 3);
  const QImage document = FineCanvasOf(levels);
  QImage shown = document.convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(qRed(shown.pixel(5, 6)), std::lround((1000 + 6 * 300 + 5 * 3) / 257.0));
  shown.setPixel(5, 6, qRgb(200, 200, 200));
  const QImage edited = WithCoarseEdits(document, shown);
  EXPECT_EQ(FineLevelAt(edited, 5, 6), 200 * 257);
  EXPECT_EQ(ChangedCorners(document, edited), (CornerBlock{6, 5, 6, 5}));
  EXPECT_EQ(FineLevelAt(edited, 7, 6), levels[6][7]);
}

TEST(HeightLevelsTest, ExportsWriteEachFormat) {
  TempFolder folder;
  FineLevelGrid levels{};
  for (int r = 0; r < 81; ++r)
    for (int c = 0; c < 81; ++c) levels[r][c] = static_cast<std::uint16_t>(r * 800 + c);
  const QImage canvas = FineCanvasOf(levels);
  ExportHeightmap(canvas, folder.File("out.png"));
  EXPECT_EQ(ReadHeightmapCanvas(folder.File("out.png")), canvas);
  ExportHeightmap(canvas, folder.File("out.r16"));
  const std::string raw = ReadWholeFile(folder.File("out.r16"));
  ASSERT_EQ(raw.size(), 2u * 81 * 81);
  const int at = 2 * (80 * 81 + 3);  // row 80, column 3, little-endian
  EXPECT_EQ(static_cast<unsigned char>(raw[at]) | static_cast<unsigned char>(raw[at + 1]) << 8, 80 * 800 + 3);
  const std::string text = ReadWholeFile(folder.File("out.r16.txt"));
  for (const char* line : {"width 81\n", "height 81\n", "low 0\n", "high 3060\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  ExportHeightmap(canvas, folder.File("out.bmp"));
  const QImage eight = ReadHeightmapCanvas(folder.File("out.bmp"));
  EXPECT_FALSE(HasFineLevels(eight));
  EXPECT_EQ(qRed(eight.pixel(3, 80)), std::lround((80 * 800 + 3) / 257.0));
  EXPECT_THROW(ExportHeightmap(canvas, folder.File("out.jpg")), FileError);
}
