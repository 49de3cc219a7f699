/*
 * Scrolls the loaded terrain's vertex list one strip of faces at a time with UpdateLS and compares
 * each vertex with a copy taken after loading. Face (a, b) owns six vertices from 474 * (a - 1) +
 * 6 * (b - 1), where 474 is 79 faces of 6. A strip leaving one side reappears on the far side
 * shifted by 23700, which is 79 cells of 300.
 */
#include <gtest/gtest.h>

#include "terrain/TerrainFixture.h"

namespace {
LitVertex Moved(LitVertex v, float dx, float dz) {
  v.x += dx;
  v.z += dz;
  return v;
}

struct Scroll : ::testing::Test {
  void SetUp() override {
    t.Load(Hills(5));
    before = t.land.Vertices();
    // Syncs the renderer once so its buffer holds the loaded vertices; the row test later checks
    // that a move leaves that buffer untouched.
    t.Drawn();
  }
  const LitVertex& Now(int a, int b, int k) const {
    return t.land.Vertices()[474 * (a - 1) + 6 * (b - 1) + k];
  }
  const LitVertex& Before(int a, int b, int k) const { return before[474 * (a - 1) + 6 * (b - 1) + k]; }

  TerrainFixture t;
  std::vector<LitVertex> before;
};
}  // namespace

TEST_F(Scroll, NoChangeMovesNothing) {
  t.land.UpdateLS(0, 0);
  t.land.UpdateLS(NAN, NAN);
  EXPECT_EQ(t.land.Vertices(), before);
}

TEST_F(Scroll, EveryMoveIsUndoneByItsOpposite) {
  for (auto [diry, dirx] :
       {std::pair{0.f, 1.f}, {0.f, -1.f}, {1.f, 0.f}, {-1.f, 0.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
    t.land.UpdateLS(diry, dirx);
    EXPECT_NE(t.land.Vertices(), before);
    // The opposite call moves X first as well, so undo in two steps.
    t.land.UpdateLS(-diry, 0);
    t.land.UpdateLS(0, -dirx);
    EXPECT_EQ(t.land.Vertices(), before) << diry << "," << dirx;
  }
}

TEST_F(Scroll, ARowStripMovesToTheFarSideAlongX) {
  t.land.UpdateLS(0, 3);  // only the sign counts
  const auto& now = t.land.Vertices();
  // Each row moves up one, and the old row 1 lands in the last row at 36972 = 78 * 474, shifted
  // one grid width in X; the two entries after 37446 = 79 * 474 are left empty.
  for (int i = 0; i < 474; ++i) ASSERT_EQ(now[i], before[474 + i]) << i;
  for (int i = 0; i < 474; ++i) ASSERT_EQ(now[36972 + i], Moved(before[i], 23700, 0)) << i;
  EXPECT_EQ(now[37446], LitVertex{});
  EXPECT_EQ(now[37447], LitVertex{});
  // Nothing is announced to be drawn anew.
  EXPECT_EQ(t.Drawn()->Vertices()[0], before[0]);
}

TEST_F(Scroll, AColumnStripMovesToTheFarSideAlongZ) {
  t.land.UpdateLS(1, 0);
  for (int a = 1; a <= 79; ++a) {
    for (int k = 0; k < 6; ++k) {
      ASSERT_EQ(Now(a, 79, k), Moved(Before(a, 1, k), 0, 23700)) << a;
      ASSERT_EQ(Now(a, 1, k), Before(a, 2, k)) << a;
    }
  }
}

TEST_F(Scroll, BackwardsMovesTheLastStripsToTheFront) {
  t.land.UpdateLS(-1, -1);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Now(1, 1, k), Moved(Before(79, 79, k), -23700, -23700));
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Now(2, 2, k), Before(1, 1, k));
  // The last row moves to the front in X only, so face (1, 2) gets the old face (79, 1) unshifted
  // in Z.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Now(1, 2, k), Moved(Before(79, 1, k), -23700, 0));
}

TEST_F(Scroll, ReloadWholeVBDiscardsTheMoves) {
  t.land.UpdateLS(1, 1);
  t.land.ReloadWholeVB();
  EXPECT_EQ(t.land.Vertices(), before);
}
