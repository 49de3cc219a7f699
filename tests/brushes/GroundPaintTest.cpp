#include <gtest/gtest.h>

#include "brushes/GroundPaint.h"
#include "brushes/GroundStroke.h"
#include "terrain/HeightMap.h"

namespace {
GroundLayers Layers(int count) { return GroundLayers(static_cast<std::size_t>(count)); }

int Weight(const GroundLayers& layers, int layer, int row, int column) {
  return LayerWeight(layers, layer, WeightIndex(row, column));
}

GroundBrush Brush(int radius, int strength, SculptFalloff falloff = SculptFalloff::Smooth) {
  GroundBrush brush;
  brush.radius = radius;
  brush.strength = strength;
  brush.falloff = falloff;
  return brush;
}
}  // namespace

TEST(GroundPaintTest, PaintingAndErasingKeepTheSumAndMoveWeightThroughLayerZero) {
  GroundLayers layers = Layers(4);
  // Paint every layer in turn over the same spot, many dabs each: the sum never passes 255.
  for (int round = 0; round < 3; ++round) {
    for (int layer = 1; layer <= 4; ++layer) {
      for (int dab = 0; dab < 20; ++dab)
        PaintGroundDab(layers, layer, 40, 40, Brush(8, 100), GroundPaintMode::Paint);
      ASSERT_TRUE(WeightsValid(layers));
      EXPECT_EQ(Weight(layers, layer, 40, 40), 255) << "a full-strength stroke reaches the whole weight";
      EXPECT_EQ(Weight(layers, 0, 40, 40), 0);
    }
  }
  // The rim and outside are untouched by the brush.
  EXPECT_EQ(Weight(layers, 0, 40, 48), 255);
  EXPECT_EQ(Weight(layers, 0, 0, 0), 255);
  // A weak dab moves a little, but always something.
  GroundLayers weak = Layers(2);
  PaintGroundDab(weak, 2, 10, 10, Brush(4, 1), GroundPaintMode::Paint);
  EXPECT_GT(Weight(weak, 2, 10, 10), 0);
  EXPECT_LT(Weight(weak, 2, 10, 10), 10);

  // Erasing layer 4 gives its weight back to layer 0, never to the others.
  const int third = Weight(layers, 3, 40, 40);
  for (int dab = 0; dab < 40; ++dab) PaintGroundDab(layers, 4, 40, 40, Brush(8, 100), GroundPaintMode::Erase);
  EXPECT_EQ(Weight(layers, 4, 40, 40), 0);
  EXPECT_EQ(Weight(layers, 3, 40, 40), third);
  EXPECT_EQ(Weight(layers, 0, 40, 40), 255);

  // Painting layer 0 takes the added layers away.
  GroundLayers base = Layers(1);
  base[0].weights.assign(base[0].weights.size(), 200);
  for (int dab = 0; dab < 40; ++dab) PaintGroundDab(base, 0, 5, 5, Brush(3, 100), GroundPaintMode::Paint);
  EXPECT_EQ(Weight(base, 0, 5, 5), 255);
  // A layer that is not there paints nothing (it was removed mid-stroke).
  EXPECT_TRUE(PaintGroundDab(base, 2, 5, 5, Brush(3, 100), GroundPaintMode::Paint).Empty());
}

TEST(GroundPaintTest, SmoothingEvensOutAStepWithinTheSum) {
  GroundLayers layers = Layers(2);
  for (int r = 0; r < WeightMapSize; ++r) {
    for (int c = 0; c < WeightMapSize; ++c) {
      layers[0].weights[WeightIndex(r, c)] = c < 40 ? 200 : 0;
      layers[1].weights[WeightIndex(r, c)] = c < 40 ? 55 : 250;
    }
  }
  for (int dab = 0; dab < 10; ++dab)
    PaintGroundDab(layers, 1, 40, 40, Brush(6, 100), GroundPaintMode::Smooth);
  ASSERT_TRUE(WeightsValid(layers));
  EXPECT_GT(Weight(layers, 1, 40, 39), Weight(layers, 1, 40, 41));
  EXPECT_LT(Weight(layers, 1, 40, 39), 200);
  EXPECT_GT(Weight(layers, 1, 40, 41), 0);
  EXPECT_EQ(Weight(layers, 1, 40, 20), 200);  // outside the brush
}

TEST(GroundPaintTest, StrokeDabsAlongThePathAndFillFollowsSlopeAndHeight) {
  GroundLayers layers = Layers(1);
  GroundStroke stroke(layers, 1);
  stroke.MoveTo(BrushPoint{10, 10, 0}, Brush(2, 100), {});
  stroke.MoveTo(BrushPoint{10, 30, 0}, Brush(2, 100), {});
  EXPECT_GT(Weight(layers, 1, 10, 20), 0) << "the path between the points is painted";
  EXPECT_EQ(Weight(layers, 1, 20, 20), 0);
  EXPECT_EQ(stroke.Before(), Layers(1));
  stroke.MoveTo(BrushPoint{10, 30, 0}, Brush(2, 100), BrushKeys{.ctrl = true});

  // Heights: flat at level 10 on rows 0..39, a 45-degree ramp beyond.
  FillGround ground{.cellSize = 300};
  const float cell = ground.cellSize;
  for (int r = 0; r < HeightsSize; ++r)
    for (int c = 0; c < HeightsSize; ++c) ground.heights[r][c] = r < 40 ? 120.0f : 120.0f + (r - 39) * cell;
  GroundFill steep{.minSlope = 40, .maxSlope = 90, .minLevel = 0, .maxLevel = 1e9, .softEdge = 0};
  std::vector<float> coverage = FillCoverage(ground, steep);
  EXPECT_EQ(coverage[WeightIndex(10, 10)], 0);
  EXPECT_EQ(coverage[WeightIndex(60, 10)], 1);
  GroundFill low{.minSlope = 0, .maxSlope = 90, .minLevel = 0, .maxLevel = 8, .softEdge = 4};
  coverage = FillCoverage(ground, low);
  EXPECT_FLOAT_EQ(coverage[WeightIndex(10, 10)], 0.5f) << "level 10 lies halfway through the soft edge";
  GroundLayers filled = Layers(2);
  FillGroundLayer(filled, 2, FillCoverage(ground, steep));
  EXPECT_EQ(Weight(filled, 2, 60, 10), 255);
  EXPECT_EQ(Weight(filled, 0, 10, 10), 255);
}

// The terrain's last corners read their slope from the ground beside them, never from the
// heightmap's samples beyond the grid (0 here, as nothing is there); those samples follow the
// edge corner nearest them.
TEST(GroundPaintTest, TheFillReachesTheTerrainsLastRowAndColumn) {
  struct Case {
    const char* ground;
    float rise;  // per cell, along the rows
    GroundFill fill;
    float everywhere;
  };
  const GroundFill gentle{.maxSlope = 30, .maxLevel = 1e9, .softEdge = 5};
  const std::vector<Case> cases = {
      {"flat at level 40", 0, gentle, 1},
      {"a 10-degree ramp", 300 * 0.1763f, gentle, 1},
      {"a 45-degree ramp, steep fill",
       300,
       {.minSlope = 40, .maxSlope = 90, .maxLevel = 1e9, .softEdge = 0},
       1},
      {"a 45-degree ramp, gentle fill", 300, gentle, 0},
  };
  for (const Case& c : cases) {
    FillGround ground{.gridSize = 79, .cellSize = 300};
    for (int r = 0; r <= ground.gridSize; ++r)
      for (int k = 0; k <= ground.gridSize; ++k) ground.heights[r][k] = 480 + r * c.rise;
    const std::vector<float> coverage = FillCoverage(ground, c.fill);
    for (int r = 0; r < WeightMapSize; ++r)
      for (int k = 0; k < WeightMapSize; ++k)
        ASSERT_FLOAT_EQ(coverage[WeightIndex(r, k)], c.everywhere) << c.ground << " at " << r << ", " << k;
  }
}
