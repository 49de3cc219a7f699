// Sculpt strokes on the heightmap's levels: what each tool does, the keys, full-precision
// accumulation, and dabs spaced along the path whatever the mouse's speed.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <vector>

#include "brushes/SculptStroke.h"

namespace {
// Last terrain corner index passed to each stroke. Heightmap row and column 80 lie beyond it and
// are never written.
constexpr int LastCorner = 79;

// A canvas at one level, stored in the red channel with green and blue zero.
QImage Flat(int level) {
  QImage canvas(HeightsSize, HeightsSize, QImage::Format_RGB32);
  canvas.fill(qRgb(level, 0, 0));
  return canvas;
}

// QImage::pixel takes (x, y), so the column comes first here, while the helpers in this file take
// row then column.
int Level(const QImage& picture, int row, int column) { return qRed(picture.pixel(column, row)); }

GroundBrush Brush(SculptMode tool, int radius, int strength,
                  SculptFalloff falloff = SculptFalloff::Constant) {
  return {.tool = tool, .radius = radius, .strength = strength, .falloff = falloff};
}

// One press without movement at (row, column) on ground of `groundLevel`.
QImage OneDab(const QImage& canvas, const GroundBrush& brush, BrushKeys keys, double row, double column,
              double groundLevel) {
  // A single MoveTo with no second point lays exactly one dab. The seed is fixed at 1, which only
  // the noise tool uses.
  SculptStroke stroke(canvas, LastCorner, 1);
  stroke.MoveTo(BrushPoint{row, column, groundLevel}, brush, keys);
  return stroke.Result();
}

// The mouse dragged from `from` to `to` along a straight line in `moves` equal moves.
QImage Drag(const QImage& canvas, const GroundBrush& brush, BrushPoint from, BrushPoint to, int moves,
            uint32_t seed = 1) {
  // Calls MoveTo moves + 1 times, first at `from` itself, with every point carrying from.level as
  // the ground level.
  SculptStroke stroke(canvas, LastCorner, seed);
  for (int k = 0; k <= moves; ++k) {
    const double f = double(k) / moves;
    stroke.MoveTo(BrushPoint{from.row + f * (to.row - from.row), from.column + f * (to.column - from.column),
                             from.level},
                  brush, {});
  }
  return stroke.Result();
}
}  // namespace

// One dab at (40, 40) per case. With a constant falloff the whole disc moves by the same amount:
// radius 4 at strength 100 raises distance 3 by 4 but leaves distance 4 alone, so the rim itself
// is outside the brush. Half strength moves by 2, and a linear falloff moves distance 2 of 4 by
// half, 2. Smoothing the 190 spike on ground at 100 gives 110 at the spike and next to it, while
// distance 3 stays 100. Flatten pulls the slope toward the ground level 140: column 38 goes
// 138→140, column 42 goes 142→140, and at half strength they go 138→139 and 142→141.
TEST(SculptStroke, EachToolMovesTheLevelsItReaches) {
  QImage spike = Flat(100);
  spike.setPixel(40, 40, qRgb(190, 0, 0));
  QImage slope = Flat(0);
  for (int r = 0; r < HeightsSize; ++r)
    for (int c = 0; c < HeightsSize; ++c) slope.setPixel(c, r, qRgb(100 + c, 0, 0));

  struct Case {
    const char* name;
    QImage canvas;
    GroundBrush brush;
    BrushKeys keys;
    double groundLevel;
    std::vector<std::tuple<int, int, int>> levels;  // row, column, level after one dab at (40, 40)
  };
  const Case cases[] = {
      {"raise",
       Flat(100),
       Brush(SculptMode::Raise, 4, 100),
       {},
       100,
       {{40, 40, 104}, {40, 43, 104}, {40, 44, 100}}},
      {"lower",
       Flat(100),
       Brush(SculptMode::Lower, 4, 100),
       {},
       100,
       {{40, 40, 96}, {37, 40, 96}, {44, 40, 100}}},
      {"raise at half strength", Flat(100), Brush(SculptMode::Raise, 4, 50), {}, 100, {{40, 40, 102}}},
      {"raise with a linear falloff",
       Flat(100),
       Brush(SculptMode::Raise, 4, 100, SculptFalloff::Linear),
       {},
       100,
       {{40, 40, 104}, {40, 42, 102}, {40, 44, 100}}},
      {"ctrl turns raise into lower",
       Flat(100),
       Brush(SculptMode::Raise, 4, 100),
       {.ctrl = true},
       100,
       {{40, 40, 96}}},
      {"ctrl turns lower into raise",
       Flat(100),
       Brush(SculptMode::Lower, 4, 100),
       {.ctrl = true},
       100,
       {{40, 40, 104}}},
      {"raise stops at 255", Flat(254), Brush(SculptMode::Raise, 4, 100), {}, 254, {{40, 40, 255}}},
      {"lower stops at 0", Flat(2), Brush(SculptMode::Lower, 4, 100), {}, 2, {{40, 40, 0}}},
      {"smooth",
       spike,
       Brush(SculptMode::Smooth, 2, 100),
       {},
       190,
       {{40, 40, 110}, {40, 41, 110}, {40, 43, 100}}},
      {"shift smooths whatever the tool",
       spike,
       Brush(SculptMode::Raise, 2, 100),
       {.shift = true},
       190,
       {{40, 40, 110}}},
      {"flatten to where the stroke began",
       slope,
       Brush(SculptMode::Flatten, 3, 100),
       {},
       140,
       {{40, 38, 140}, {40, 42, 140}, {40, 44, 144}}},
      {"flatten at half strength",
       slope,
       Brush(SculptMode::Flatten, 3, 50),
       {},
       140,
       {{40, 38, 139}, {40, 42, 141}}},
  };
  // Every case dabs at row 40, column 40, and only the listed points are checked.
  for (const Case& c : cases) {
    const QImage after = OneDab(c.canvas, c.brush, c.keys, 40, 40, c.groundLevel);
    for (auto [row, column, level] : c.levels)
      EXPECT_EQ(Level(after, row, column), level) << c.name << " at " << row << ", " << column;
  }
}

TEST(SculptStroke, OnlyTheTerrainsCornersChange) {
  // The heightmap's last row and column lie beyond the terrain's corners.
  const QImage after = OneDab(Flat(100), Brush(SculptMode::Raise, 5, 100), {}, 79, 79, 100);
  // A dab at the last corner moves that corner, while the heightmap samples just beyond it keep
  // 100 even though they lie inside the radius.
  EXPECT_EQ(Level(after, 79, 79), 104);
  EXPECT_EQ(Level(after, 80, 79), 100);
  EXPECT_EQ(Level(after, 79, 80), 100);
}

TEST(SculptStroke, UnchangedLevelsKeepTheirColourAndNoChangeIsNoChange) {
  QImage grey(HeightsSize, HeightsSize, QImage::Format_RGB32);
  grey.fill(qRgb(255, 255, 255));
  grey.setPixel(10, 40, qRgb(250, 250, 250));
  const QImage after = OneDab(grey, Brush(SculptMode::Raise, 40, 100), {}, 40, 40, 255);
  // Pixel (10, 40) is row 40, column 10, at level 250 and distance 30 from the dab, so it rises by
  // 4 to 254 and is rewritten with green and blue zeroed.
  EXPECT_EQ(after.pixel(10, 40), qRgb(254, 0, 0));  // raised: written as the Terrain Builder writes
  // This neighbour is already at 255, so raising changes nothing and its white colour is kept.
  EXPECT_EQ(after.pixel(11, 40), qRgb(255, 255, 255));
  // Raise on ground already at the top changes no level.
  EXPECT_EQ(OneDab(Flat(255), Brush(SculptMode::Raise, 8, 100), {}, 40, 40, 255), Flat(255));
}

// Strength 1 moves a fraction of a level per dab. The stroke keeps the fraction and shows only the
// rounded level in Result.
TEST(SculptStroke, AWeakBrushStillChangesTheGroundOverAStroke) {
  const GroundBrush weak = Brush(SculptMode::Raise, 4, 1);
  SculptStroke stroke(Flat(100), LastCorner, 1);
  stroke.MoveTo(BrushPoint{40, 30, 100}, weak, {});
  EXPECT_EQ(stroke.Result(), Flat(100));  // 0.04 of a level so far
  // There and back: 14 dabs of 0.04 reach the middle.
  stroke.MoveTo(BrushPoint{40, 50, 100}, weak, {});
  stroke.MoveTo(BrushPoint{40, 30, 100}, weak, {});
  // 14 dabs × 0.04 gives 0.56, so the kept height 100.56 rounds to 101.
  EXPECT_EQ(Level(stroke.Result(), 40, 40), 101);
  // Heights holds levels scaled by 12, so level 101 reads as 1212.
  EXPECT_EQ(stroke.Heights()[40][40], 101 * 12);  // the ground shows the level kept
}

TEST(SculptStroke, FlattenStopsAtTheStartHeight) {
  QImage slope = Flat(0);
  for (int r = 0; r < HeightsSize; ++r)
    for (int c = 0; c < HeightsSize; ++c) slope.setPixel(c, r, qRgb(100 + c, 0, 0));
  const QImage after =
      Drag(slope, Brush(SculptMode::Flatten, 6, 60, SculptFalloff::Smooth), {40, 30, 130}, {40, 50, 130}, 40);
  for (int c = 30; c <= 50; ++c) {
    const int level = Level(after, 40, c);
    // Flattening never overshoots: levels below 130 only rise up to it, and levels above only fall
    // to it.
    EXPECT_EQ(level, 100 + c < 130 ? std::min(130, level) : std::max(130, level)) << c;
    // Columns well inside the path, at least 3 from either end, end within 3 of 130.
    if (c >= 33 && c <= 47) EXPECT_NEAR(level, 130, 3) << c;
  }
}

TEST(SculptStroke, NoiseFollowsItsSeed) {
  const GroundBrush noise = Brush(SculptMode::Noise, 10, 100, SculptFalloff::Smooth);
  // The drag must change the ground at all, or the comparisons between seeds below would prove
  // nothing.
  const QImage first = Drag(Flat(100), noise, {20, 20, 100}, {50, 60, 100}, 12, 7);
  EXPECT_NE(first, Flat(100));
  EXPECT_EQ(Drag(Flat(100), noise, {20, 20, 100}, {50, 60, 100}, 12, 7), first);
  // Seed 8 against seed 7, on the same path, gives a different picture.
  EXPECT_NE(Drag(Flat(100), noise, {20, 20, 100}, {50, 60, 100}, 12, 8), first);
}

// Dabs are spaced along the path and not laid one per MoveTo call, so 5 moves and 50 moves over
// the same line give identical pictures. This holds for each tool tried, noise included.
TEST(SculptStroke, TheSamePathInFewOrManyMovesGivesTheSamePicture) {
  for (SculptMode tool : {SculptMode::Raise, SculptMode::Smooth, SculptMode::Noise}) {
    QImage hills = Flat(0);
    for (int r = 0; r < HeightsSize; ++r)
      for (int c = 0; c < HeightsSize; ++c) hills.setPixel(c, r, qRgb(100 + (r * 7 + c * 13) % 40, 0, 0));
    const GroundBrush brush = Brush(tool, 6, 30, SculptFalloff::Smooth);
    const QImage fast = Drag(hills, brush, {12.3, 20.1, 100}, {61.7, 44.9, 100}, 5);
    EXPECT_NE(fast, hills) << int(tool);
    EXPECT_EQ(Drag(hills, brush, {12.3, 20.1, 100}, {61.7, 44.9, 100}, 50), fast) << int(tool);
  }
}

TEST(SculptStroke, APathThatLeavesTheTerrainContinuesWhereItComesBack) {
  const GroundBrush brush = Brush(SculptMode::Raise, 3, 100);
  SculptStroke stroke(Flat(100), LastCorner, 1);
  // std::nullopt is a point off the terrain. Pressing there lays no dab, and the returned block is
  // empty.
  EXPECT_TRUE(stroke.MoveTo(std::nullopt, brush, {}).Empty());  // pressed off the terrain
  stroke.MoveTo(BrushPoint{10, 10, 100}, brush, {});
  stroke.MoveTo(std::nullopt, brush, {});
  // Back on the terrain far away: a dab there, none along the way off it.
  const CornerBlock changed = stroke.MoveTo(BrushPoint{60, 60, 100}, brush, {});
  // Radius 3 at (60, 60) reaches corners 58 to 62, because distance 3 itself is outside the brush,
  // as the raise case above shows.
  EXPECT_EQ(changed, (CornerBlock{58, 58, 62, 62}));
  const QImage after = stroke.Result();
  EXPECT_EQ(Level(after, 10, 10), 104);
  // (35, 35) lies on the straight line between the two dabs, yet it stays at 100.
  EXPECT_EQ(Level(after, 35, 35), 100);
  EXPECT_EQ(Level(after, 60, 60), 104);
}

TEST(SculptStroke, SixteenBitCanvasesKeepTheirPrecision) {
  QImage fine(HeightsSize, HeightsSize, QImage::Format_Grayscale16);
  for (int r = 0; r < HeightsSize; ++r) {
    auto* row = reinterpret_cast<std::uint16_t*>(fine.scanLine(r));
    // Levels 20000 + 13 × column vary in steps smaller than one 8-bit level, so any rounding to 8
    // bits would show.
    for (int c = 0; c < HeightsSize; ++c) row[c] = static_cast<std::uint16_t>(20000 + 13 * c);
  }
  // A weak dab moves levels by less than one 8-bit level: a 16-bit canvas keeps it.
  const QImage raisedCanvas = OneDab(fine, Brush(SculptMode::Raise, 4, 1), {}, 40, 10, 0);
  ASSERT_EQ(raisedCanvas.format(), QImage::Format_Grayscale16);
  const auto level = [](const QImage& picture, int row, int column) {
    return reinterpret_cast<const std::uint16_t*>(picture.constScanLine(row))[column];
  };
  const int raised = level(raisedCanvas, 40, 10) - level(fine, 40, 10);
  // Strength 1 is 0.01 of LevelsPerDab in 8-bit levels, and × 257 turns that into 16-bit units.
  EXPECT_EQ(raised, std::lround(0.01 * GroundBrush::LevelsPerDab * 257));
  // Column 20 is 10 from the dab, beyond radius 4, so it is unchanged.
  EXPECT_EQ(level(raisedCanvas, 40, 20), level(fine, 40, 20));
  SculptStroke stroke(fine, LastCorner, 1);
  stroke.MoveTo(BrushPoint{40, 10, 0}, Brush(SculptMode::Raise, 4, 1), {});
  // Heights uses the same 8-bit level × 12 scale for a 16-bit canvas, by dividing the 16-bit level
  // by 257.
  EXPECT_EQ(stroke.Heights()[40][10], static_cast<float>(level(raisedCanvas, 40, 10) * 12.0 / 257));
}

TEST(SculptStroke, ErodeWearsTheSlopeUnderTheBrushAlike) {
  QImage slope = Flat(0);
  for (int r = 0; r < HeightsSize; ++r)
    for (int c = 0; c < HeightsSize; ++c)
      slope.setPixel(c, r, qRgb(std::min(255, 40 + 3 * c + (r % 3)), 0, 0));
  const QImage fine = slope.convertToFormat(QImage::Format_Grayscale16);
  const GroundBrush erode = Brush(SculptMode::Erode, 8, 100);
  const QImage once = OneDab(fine, erode, {}, 40, 40, 0);
  EXPECT_NE(once, fine.convertToFormat(QImage::Format_Grayscale16));
  // Two fresh strokes on the same canvas give the same result, so erosion depends on nothing
  // outside the stroke's inputs.
  EXPECT_EQ(OneDab(fine, erode, {}, 40, 40, 0), once) << "the same stroke erodes alike";
  // Only the corners within the brush's ring move.
  int moved = 0;
  for (int r = 0; r < HeightsSize; ++r) {
    for (int c = 0; c < HeightsSize; ++c) {
      // Only corners whose colour changed are counted, and each must lie within the brush's radius
      // of the dab.
      if (once.pixelColor(c, r) == fine.pixelColor(c, r)) continue;
      ++moved;
      EXPECT_LE(std::hypot(r - 40, c - 40), erode.Radius()) << r << ", " << c;
    }
  }
  EXPECT_GT(moved, 0);
}
