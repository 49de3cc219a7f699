// Painting on the heightmap canvas, its profiles and the saved heightmap file.
#include <gtest/gtest.h>

#include <QImage>

#include "builder/BrushPainting.h"
#include "builder/HeightProfiles.h"
#include "builder/LevelPicture.h"
#include "platform/FileError.h"
#include "support/TestSupport.h"
#include "terrain/HeightmapFile.h"

namespace {
// 81 × 81, the size the profile and heightmap-file tests below expect back.
constexpr int CanvasSize = 81;

// Tests compare against a second Canvas() as the untouched baseline, so every new canvas must
// start the same, with each level Neutral.
LevelPicture Canvas() { return LevelPicture(CanvasSize, CanvasSize); }

// A brush box whose whole 32 × 32 brush moves levels by `offset`.
LevelPicture UniformBrush(int offset) {
  // The picture is 33 × 33, yet the footprint checked below is 32 × 32; only red carries the
  // offset from Neutral, green and blue stay 0.
  QImage picture(33, 33, QImage::Format_RGB32);
  picture.fill(qRgb(LevelPicture::Neutral + offset, 0, 0));
  LevelPicture brush(33, 33);
  brush.SetPicture(picture);
  return brush;
}

// Compares whole pixel values, not just levels, so a pixel rewritten with the same red but other
// green or blue counts as changed; both pictures must have before's size.
int ChangedPixels(const LevelPicture& before, const LevelPicture& after) {
  int changed = 0;
  for (int y = 0; y < before.Height(); ++y)
    for (int x = 0; x < before.Width(); ++x)
      changed += before.Image().pixel(x, y) != after.Image().pixel(x, y);
  return changed;
}
}  // namespace

TEST(BrushPainting, WithNoBrushNothingChanges) {
  LevelPicture canvas = Canvas();
  // The grey pixels have green and blue set, so even a red-only rewrite at the same level would
  // show up in ChangedPixels.
  QImage grey(20, 20, QImage::Format_RGB32);
  grey.fill(qRgb(90, 90, 90));  // green and blue set, as in an opened grey picture
  canvas.SetPicture(grey);
  const LevelPicture before = canvas;
  const LevelPicture noBrush(33, 33);
  // A default LevelPicture is used as the brush; painting it at corners, middle and edge must
  // leave every pixel as it was.
  for (int x : {0, 10, 40, 80}) PaintBrush(canvas, noBrush, x, x);
  EXPECT_EQ(ChangedPixels(before, canvas), 0);
}

TEST(BrushPainting, StrokesAddUpAndStopAtTheLimits) {
  // Levels start at Neutral 127 and each stroke adds offset, clamped to 0..255: +100 gives 227
  // then 255 (not 327), -100 gives 27 then 0 (not -73), and +1 gives 128 then 129.
  struct Case {
    int offset;
    int afterOne, afterTwo;
  } cases[] = {{+100, 227, 255}, {-100, 27, 0}, {+1, 128, 129}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    LevelPicture canvas = Canvas();
    const LevelPicture brush = UniformBrush(c.offset);
    PaintBrush(canvas, brush, 40, 40);
    EXPECT_EQ(canvas.Level(40, 40), c.afterOne);
    PaintBrush(canvas, brush, 40, 40);
    // The footprint runs from X − 15 to X + 16.
    for (int p : {25, 40, 56}) EXPECT_EQ(canvas.Level(p, p), c.afterTwo) << p;
    for (int p : {24, 57}) EXPECT_EQ(canvas.Level(p, 40), LevelPicture::Neutral) << p;
    // Exactly 32 × 32 pixels change, so one row and one column of the 33 × 33 brush picture are
    // never applied.
    EXPECT_EQ(ChangedPixels(Canvas(), canvas), 32 * 32);
  }
}

// With footprint X − 15..X + 16 clipped to 0..80: (0,0) covers 0..16, 17 × 17; (80,80) covers
// 65..80, 16 × 16; x = −15 covers 0..1 by 25..56, 2 × 32; y = −17 ends at −1, nothing; (95,95)
// reaches only 80, one pixel.
TEST(BrushPainting, AtTheEdgeOnlyCanvasPixelsChange) {
  struct Case {
    int x, y, changed;
  } cases[] = {{0, 0, 17 * 17}, {80, 80, 16 * 16}, {-15, 40, 2 * 32}, {40, -17, 0}, {95, 95, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    LevelPicture canvas = Canvas();
    PaintBrush(canvas, UniformBrush(+50), c.x, c.y);
    EXPECT_EQ(ChangedPixels(Canvas(), canvas), c.changed);
  }
}

// The canvas is grey 100 in every channel and the brush red 137 is Neutral + 10, so the level
// becomes 100 + 10 = 110, while the brush's green and blue are ignored.
TEST(BrushPainting, LevelsComeFromTheRedChannelOnly) {
  LevelPicture canvas = Canvas();
  QImage grey(CanvasSize, CanvasSize, QImage::Format_RGB32);
  grey.fill(qRgb(100, 100, 100));
  canvas.SetPicture(grey);
  LevelPicture brush(33, 33);
  QImage greyBrush(33, 33, QImage::Format_RGB32);
  greyBrush.fill(qRgb(137, 137, 137));
  brush.SetPicture(greyBrush);

  PaintBrush(canvas, brush, 40, 40);
  EXPECT_EQ(canvas.Level(40, 40), 110);
  EXPECT_EQ(canvas.ColourValue(40, 40), 110);  // written pixels carry their level in red only
}

// The 80 × 80 black picture covers 0..79 only; column 80 keeps Neutral, and reads off the canvas
// (x = 81 or −1) give −1.
TEST(LevelPicture, PictureIsDrawnTopLeftOverNeutral) {
  LevelPicture canvas = Canvas();
  QImage black(80, 80, QImage::Format_RGB32);
  black.fill(Qt::black);
  canvas.SetPicture(black);
  EXPECT_EQ(canvas.Level(79, 79), 0);
  EXPECT_EQ(canvas.Level(80, 3), LevelPicture::Neutral);
  EXPECT_EQ(canvas.Level(81, 3), -1);
  EXPECT_EQ(canvas.ColourValue(-1, 0), -1);
}

// A flat canvas at each level must give bars of the listed length out of 41 pixels: 0 → 1, 127 and
// 128 → 21, 255 → 41, in both profiles.
TEST(HeightProfiles, BarsReachFromTheEdgeByLevel) {
  struct Case {
    int level;
    int length;  // pixels covered from the base
  } cases[] = {{0, 1}, {127, 21}, {128, 21}, {255, 41}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    QImage flat(CanvasSize, CanvasSize, QImage::Format_RGB32);
    flat.fill(qRgb(c.level, 0, 0));
    LevelPicture canvas = Canvas();
    canvas.SetPicture(flat);
    const QImage front = FrontProfile(canvas, 5);
    const QImage side = SideProfile(canvas, 5);
    ASSERT_EQ(front.size(), QSize(81, 41));
    ASSERT_EQ(side.size(), QSize(41, 81));
    int frontCovered = 0, sideCovered = 0;
    for (int k = 0; k < 41; ++k) {
      frontCovered += front.pixel(7, k) == qRgb(c.level, 0, 0);
      sideCovered += side.pixel(k, 7) == qRgb(c.level, 0, 0);
    }
    EXPECT_EQ(frontCovered, c.length);
    EXPECT_EQ(sideCovered, c.length);
    EXPECT_EQ(front.pixel(7, 40), qRgb(c.level, 0, 0));  // bars stand on the bottom edge
    EXPECT_EQ(side.pixel(0, 7), qRgb(c.level, 0, 0));    // and grow from the left edge
  }
}

// The .hmp file is read back with the "BMP" format named, since its extension says nothing of its
// contents; a pixel never set reads 127.
TEST(HeightmapFile, SavesTheWholeCanvasAsABitmap) {
  TempFolder folder;
  LevelPicture canvas = Canvas();
  canvas.SetLevel(80, 80, 200);
  const std::string path = folder.File("valley.hmp");
  SaveHeightmapPicture(canvas.Image(), path);
  QImage saved(QString::fromStdString(path), "BMP");
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.size(), QSize(81, 81));
  EXPECT_EQ(qRed(saved.pixel(80, 80)), 200);
  EXPECT_EQ(qRed(saved.pixel(0, 0)), 127);

  // A second save to the same path overwrites the earlier picture, so the changed corner reads 3.
  canvas.SetLevel(0, 0, 3);  // an existing picture is replaced
  SaveHeightmapPicture(canvas.Image(), path);
  EXPECT_EQ(qRed(QImage(QString::fromStdString(path), "BMP").pixel(0, 0)), 3);
}

// A path holding text that is no picture, or naming a folder, makes the save throw FileError, and
// the text file keeps its exact bytes.
TEST(HeightmapFile, NeverReplacesAFileThatIsNotAPicture) {
  TempFolder folder;
  const std::string project =
      folder.Write("valley.qorv", "\"m\",\"\\valley.hmp\",\"\\blood ground.bmp\"\r\n");
  EXPECT_THROW(SaveHeightmapPicture(Canvas().Image(), project), FileError);
  EXPECT_EQ(ReadWholeFile(project), "\"m\",\"\\valley.hmp\",\"\\blood ground.bmp\"\r\n");
  EXPECT_THROW(SaveHeightmapPicture(Canvas().Image(), folder.Path()), FileError);
}
