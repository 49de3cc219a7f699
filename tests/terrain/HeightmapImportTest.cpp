// Importing heightmaps made elsewhere: pictures and RAW files of any size resampled onto the
// terrain's corners by area averaging, the height range and flips applied, and every bad file
// refused with its name and the reason, before anything large is allocated.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/FileError.h"
#include "support/TestSupport.h"
#include "terrain/HeightLevels.h"
#include "terrain/HeightmapImport.h"
#include "terrain/HeightmapPictures.h"

namespace {
// Straightforward two-dimensional area average of `level` onto corner (row, column): each
// corner owns a box one step wide around its place, clipped to the picture.
double AreaAverage(int width, int height, const std::function<int(int, int)>& level, int row, int column) {
  auto span = [](int size, int i) {
    const double step = (size - 1.0) / 80, centre = i * step;
    return std::pair{std::max(centre - step / 2, -0.5), std::min(centre + step / 2, size - 0.5)};
  };
  const auto [x0, x1] = span(width, column);
  const auto [y0, y1] = span(height, row);
  double sum = 0, area = 0;
  for (int y = 0; y < height; ++y) {
    const double h = std::min(y1, y + 0.5) - std::max(y0, y - 0.5);
    if (h <= 0) continue;
    for (int x = 0; x < width; ++x) {
      const double w = std::min(x1, x + 0.5) - std::max(x0, x - 0.5);
      if (w <= 0) continue;
      sum += w * h * level(x, y), area += w * h;
    }
  }
  return sum / area;
}

int Level(const QImage& canvas, int row, int column) { return FineLevelAt(canvas, column, row); }

// Spans 0..65535 exactly, so that the default range maps every value to itself.
int Hills(int x, int y) {
  if (x == 0 && y == 0) return 0;
  if (x == 1 && y == 0) return 65535;
  return static_cast<int>(32767 + 20000 * std::sin(x * 0.013) + 12000 * std::cos(y * 0.021 + x * 0.004));
}
}  // namespace

TEST(HeightmapImportTest, LargePicturesAreAreaAveragedOntoTheCorners) {
  TempFolder folder;
  const int width = 1025, height = 700;  // not square: each axis on its own
  const std::string png = folder.Write("hills.png", EncodedAs(Grey16(width, height, Hills), "PNG"));
  const QImage imported = ImportHeightmapFile(png, {});
  ASSERT_TRUE(HasFineLevels(imported));
  ASSERT_EQ(imported.size(), QSize(81, 81));
  for (int r = 0; r < 81; r += 4) {
    for (int c = 0; c < 81; c += 5) {
      ASSERT_NEAR(Level(imported, r, c), AreaAverage(width, height, Hills, r, c), 0.5001) << r << ", " << c;
    }
  }
  // The same samples as RAW, in either byte order, give the same heights.
  const QImage square = Grey16(513, 513, Hills);
  const QImage fromPng = ImportHeightmapFile(folder.Write("sq.png", EncodedAs(square, "PNG")), {});
  EXPECT_EQ(ImportHeightmapFile(folder.Write("sq.r16", RawBytes(square, false)), {}), fromPng);
  EXPECT_EQ(
      ImportHeightmapFile(folder.Write("sq.bin", RawBytes(square, true)), {}, RawLayout{513, 513, true}),
      fromPng);
}

// The largest picture the import takes, 8193 x 8193 at 16 bits, is read whole: past the picture
// reader's own allocation limit, which would refuse it.
TEST(HeightmapImportTest, TheLargestSixteenBitPicturesAreRead) {
  TempFolder folder;
  const int side = 8193;
  const QImage picture =
      Grey16(side, side, [](int x, int y) { return (x * 7 + y * 3 + x * y % 251) & 0xFFFF; });
  const std::string png = folder.Write("large.png", QuickGrey16Png(picture));
  EXPECT_EQ(ImportHeightmapFile(png, {}),
            ImportedHeightmap(ResampleToTerrain(HeightSamples::OfImage(picture)), {}));
}

TEST(HeightmapImportTest, SmallPicturesSpanTheTerrainCornerToCorner) {
  TempFolder folder;
  // 81 × 81 comes in as it is; 3 × 2 is spread between its samples.
  const auto same = [](int x, int y) {
    return x * 800 + y * 9 + (x == 80 && y == 80 ? 65535 - 80 * 809 : 0);
  };
  const QImage exact =
      ImportHeightmapFile(folder.Write("exact.png", EncodedAs(Grey16(81, 81, same), "PNG")), {});
  for (int r = 0; r < 81; ++r)
    for (int c = 0; c < 81; ++c) ASSERT_EQ(Level(exact, r, c), same(c, r));
  const QImage tiny = ImportHeightmapFile(
      folder.Write("tiny.png",
                   EncodedAs(Grey16(3, 2, [](int x, int y) { return x * 30000 + y * 2000; }), "PNG")),
      {});
  EXPECT_EQ(Level(tiny, 0, 0), 0);
  EXPECT_EQ(Level(tiny, 80, 80), 65535);
  EXPECT_EQ(Level(tiny, 0, 40), std::lround(30000 * 65535.0 / 62000));
}

TEST(HeightmapImportTest, RangeAndFlipsShapeTheResult) {
  TempFolder folder;
  // An 8-bit picture: its lowest value goes to the low level, its highest to the high one.
  QImage bytes(81, 81, QImage::Format_Grayscale8);
  for (int y = 0; y < 81; ++y)
    for (int x = 0; x < 81; ++x) bytes.scanLine(y)[x] = static_cast<uchar>(50 + x + y / 2);
  const std::string bmp = folder.Write("ramp.bmp", EncodedAs(bytes, "BMP"));
  HeightmapImportOptions options;
  options.lowLevel = 1000, options.highLevel = 2000;
  const QImage ranged = ImportHeightmapFile(bmp, options);
  EXPECT_EQ(Level(ranged, 0, 0), 1000);
  EXPECT_EQ(Level(ranged, 80, 80), 2000);
  EXPECT_EQ(Level(ranged, 0, 60), 1000 + std::lround(60 * 1000.0 / 120));
  options.flipHorizontal = options.flipVertical = true;
  const QImage flipped = ImportHeightmapFile(bmp, options);
  for (int r = 0; r < 81; ++r)
    for (int c = 0; c < 81; ++c) ASSERT_EQ(Level(flipped, r, c), Level(ranged, 80 - r, 80 - c));
}

TEST(HeightmapImportTest, FloatTiffsImportAndNonNumbersAreRefused) {
  TempFolder folder;
  const QImage heights = ImportHeightmapFile(
      folder.Write("f.tif", FloatTiffBytes(81, 81, [](int x, int) { return -10.5f + x * 0.25f; })), {});
  EXPECT_EQ(Level(heights, 7, 0), 0);
  EXPECT_EQ(Level(heights, 7, 80), 65535);
  EXPECT_EQ(Level(heights, 7, 40), 32768);
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    const std::string path = folder.Write(
        "bad.tif", FloatTiffBytes(9, 9, [bad](int x, int y) { return x == 4 && y == 5 ? bad : 1.0f; }));
    try {
      ImportHeightmapFile(path, {});
      ADD_FAILURE() << "a float TIFF holding " << bad << " was imported";
    } catch (const FileError& e) {
      EXPECT_EQ(e.File(), path);
      EXPECT_NE(std::string(e.what()).find("x 4, y 5"), std::string::npos) << e.what();
    }
  }
}

namespace {
// A PNG whose header claims `width` × `height`, with a valid header checksum.
std::string PngClaiming(std::string png, std::uint32_t width, std::uint32_t height) {
  for (int k = 0; k < 4; ++k) {
    png[16 + k] = static_cast<char>(width >> (24 - 8 * k));
    png[20 + k] = static_cast<char>(height >> (24 - 8 * k));
  }
  const std::uint32_t crc = Crc32(png.substr(12, 17));
  for (int k = 0; k < 4; ++k) png[29 + k] = static_cast<char>(crc >> (24 - 8 * k));
  return png;
}
}  // namespace

TEST(HeightmapImportTest, BadFilesAreRefusedWithTheirNameAndReason) {
  TempFolder folder;
  const std::string png = EncodedAs(Grey16(64, 64, [](int x, int y) { return x * y * 16; }), "PNG");
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"one.png", EncodedAs(Grey16(1, 1, [](int, int) { return 7; }), "PNG"), "at least 2 x 2"},
      {"long.png", EncodedAs(QImage(100000, 10, QImage::Format_Grayscale8), "PNG"), "at most"},
      {"huge.png", PngClaiming(png, 60000, 60000), "at most"},
      {"wide.png", PngClaiming(png, 8000, 16000), "more than"},
      {"cut.png", png.substr(0, png.size() / 2), "cannot read the picture"},
      {"text.png", "not a picture at all", "not a picture"},
      {"odd.raw", std::string(2 * 81 * 81 + 2, '\0'), "not 2 x a square"},
      {"empty.r16", "", "not 2 x a square"},
  };
  for (const Case& c : cases) {
    const std::string path = folder.Write(c.name, c.bytes);
    try {
      ImportHeightmapFile(path, {});
      ADD_FAILURE() << c.name << " was imported";
    } catch (const FileError& e) {
      EXPECT_EQ(e.File(), path) << c.name;
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.name << ": " << e.what();
    }
  }
  // A RAW whose length does not fit the size given.
  const std::string raw = folder.Write("r.raw", std::string(2 * 10 * 12, '\0'));
  EXPECT_EQ(ImportHeightmapFile(raw, {}, RawLayout{10, 12, false}).size(), QSize(81, 81));
  EXPECT_THROW(ImportHeightmapFile(raw, {}, RawLayout{12, 12, false}), FileError);
  EXPECT_EQ(SquareRawSide(2 * 4097 * 4097), 4097);
  EXPECT_EQ(SquareRawSide(2 * 4097 * 4096), std::nullopt);
}
