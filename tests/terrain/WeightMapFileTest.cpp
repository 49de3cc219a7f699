/*
 * Tests that turn pictures into 81 × 81 weight maps: reading at the heightmap's size, resampling
 * with the corners aligned, averaging when shrinking, and taking the grey level of coloured
 * pixels. They also cover the PNG round trip, reading 16-bit grey, and refusing broken files with
 * a FileError that names the file.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "platform/FileError.h"
#include "support/TestSupport.h"
#include "terrain/WeightMapFile.h"

namespace {
// WeightIndex takes the row first, so x and y trade places here.
int At(const WeightMap& w, int x, int y) { return w[WeightIndex(y, x)]; }

QImage Grey(int width, int height, int level) {
  QImage picture(width, height, QImage::Format_Grayscale8);
  picture.fill(QColor(level, level, level));
  return picture;
}
}  // namespace

TEST(WeightMapFileTest, PicturesOfAnySizeResampleWithTheCornersAligned) {
  // The heightmap's size reads pixel for pixel.
  QImage same = Grey(81, 81, 0);
  // One bright pixel off the diagonal shows whether rows and columns were swapped.
  same.setPixelColor(3, 70, QColor(200, 200, 200));
  const WeightMap exact = WeightsOfPicture(same);
  EXPECT_EQ(At(exact, 3, 70), 200);
  EXPECT_EQ(At(exact, 70, 3), 0);

  // Two pixels across: the corners land on them and the samples between interpolate.
  QImage two = Grey(2, 1, 0);
  two.setPixelColor(1, 0, QColor(160, 160, 160));
  const WeightMap wide = WeightsOfPicture(two);
  EXPECT_EQ(At(wide, 0, 0), 0);
  // With the corners aligned, pixel 1 lands on sample 80. Sample 40 is halfway, 160 / 2 = 80, and
  // the single row stretches to every row.
  EXPECT_EQ(At(wide, 80, 0), 160);
  EXPECT_EQ(At(wide, 40, 0), 80);
  EXPECT_EQ(At(wide, 40, 80), 80);

  // Shrinking averages each sample's share: a 1-pixel checkerboard of 0 and 254 reads about half.
  QImage board = Grey(801, 801, 0);
  for (int y = 0; y < 801; ++y)
    for (int x = 0; x < 801; ++x)
      if ((x + y) % 2) board.setPixelColor(x, y, QColor(254, 254, 254));
  const WeightMap averaged = WeightsOfPicture(board);
  for (int y : {0, 40, 80})
    for (int x : {0, 40, 80}) EXPECT_NEAR(At(averaged, x, y), 127, 10) << x << ", " << y;

  // Colour and alpha: the grey level of the colour.
  QImage rgba(81, 81, QImage::Format_ARGB32);
  rgba.fill(qRgba(255, 255, 255, 10));
  // The alpha of 10 is ignored and the white reads as 255.
  EXPECT_EQ(At(WeightsOfPicture(rgba), 5, 5), 255);
}

TEST(WeightMapFileTest, SavedMapsReadBackAndBrokenFilesAreRefusedByName) {
  TempFolder folder;
  WeightMap weights(81 * 81);
  // i × 7 wraps into a byte, so neighbouring entries differ.
  for (std::size_t i = 0; i < weights.size(); ++i) weights[i] = static_cast<uint8_t>(i * 7);
  const std::string png = WeightMapPng(weights);
  const std::string path = folder.Write("w.png", png);
  EXPECT_EQ(ReadWeightMap(path), weights);
  const QImage written(QString::fromStdString(path));
  EXPECT_EQ(written.size(), QSize(81, 81));
  EXPECT_TRUE(written.isGrayscale());
  EXPECT_EQ(written.depth(), 8);

  // A 16-bit grey picture reads as its grey levels.
  QImage deep(81, 81, QImage::Format_Grayscale16);
  deep.fill(QColor(128, 128, 128));
  const std::string deepPath = folder.File("deep.png");
  ASSERT_TRUE(deep.save(QString::fromStdString(deepPath), "PNG"));
  // Allows one level of difference for the scaling from 16 to 8 bits.
  EXPECT_NEAR(At(ReadWeightMap(deepPath), 10, 10), 128, 1);

  // Covers a half-written PNG, an empty file and a path that does not exist. Each must throw a
  // FileError carrying that path.
  for (const std::string& broken : {folder.Write("cut.png", png.substr(0, png.size() / 2)),
                                    folder.Write("empty.png", ""), folder.File("missing.png")}) {
    try {
      ReadWeightMap(broken);
      ADD_FAILURE() << broken << " was read";
    } catch (const FileError& e) {
      EXPECT_EQ(e.File(), broken);
    }
  }
  // A map of 10 entries is not 81 × 81 and is rejected.
  EXPECT_THROW(WeightMapPng(WeightMap(10)), std::invalid_argument);
}
