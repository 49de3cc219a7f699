// Erosion moves ground without making or losing any: the same seed gives the same heights, the
// ground removed is the ground deposited plus what left over the edge, and no height leaves the
// terrain's range; a cancelled run raises and a copy of the heights stays as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "platform/Progress.h"
#include "terrain/Erosion.h"

namespace {
ErosionField Mountains() {
  ErosionField field{81, std::vector<double>(81 * 81)};
  for (int r = 0; r < 81; ++r)
    for (int c = 0; c < 81; ++c)
      field.At(r, c) =
          std::clamp(128 + 120 * std::sin(r * 0.09) * std::cos(c * 0.07) + (r % 7) * 3 - c % 5, 0.0, 255.0);
  // A peak at the top and a pit at the bottom of the range.
  field.At(40, 40) = 255, field.At(41, 40) = 255, field.At(10, 70) = 0;
  return field;
}

double Total(const ErosionField& field) {
  return std::accumulate(field.levels.begin(), field.levels.end(), 0.0);
}

class CancelAfter final : public Progress {
 public:
  explicit CancelAfter(int asks) : asks_(asks) {}
  void SetText(const std::string&) override {}
  void SetFraction(double) override {}
  bool CancelAsked() const override { return --asks_ < 0; }

 private:
  mutable int asks_;
};
}  // namespace

TEST(ErosionTest, GroundIsMovedNotMadeAndStaysInRange) {
  for (ErosionPreset preset : {ErosionPreset::SoftSoil, ErosionPreset::Rock, ErosionPreset::Sand}) {
    ErosionSettings settings = PresetSettings(preset);
    settings.seed = 7;
    ErosionField field = Mountains();
    const double before = Total(field);
    const ErosionLedger ledger = ErodeTerrain(field, settings);
    EXPECT_GT(ledger.removed, 100) << "the droplets should wear the slopes down";
    EXPECT_NEAR(ledger.removed, ledger.deposited + ledger.carriedOff, 1e-6 * ledger.removed);
    EXPECT_NEAR(before - Total(field), ledger.carriedOff, 1e-6 * before);
    for (double level : field.levels) ASSERT_TRUE(level >= 0 && level <= MaxErosionLevel) << level;
    EXPECT_NE(field.levels, Mountains().levels);
  }
}

TEST(ErosionTest, TheSameSeedGivesTheSameHeights) {
  ErosionSettings settings = PresetSettings(ErosionPreset::SoftSoil);
  settings.hydraulic.droplets = 3000;
  ErosionField a = Mountains(), b = Mountains(), c = Mountains();
  ErodeTerrain(a, settings);
  ErodeTerrain(b, settings);
  settings.seed = 2;
  ErodeTerrain(c, settings);
  EXPECT_EQ(a.levels, b.levels);
  EXPECT_NE(a.levels, c.levels);
}

// A dab changes only the corners within its disc, wherever the disc lies; what its droplets pick
// up is dropped inside it again or carried over the terrain's edge.
TEST(ErosionTest, ADabChangesOnlyItsDisc) {
  const std::vector<DropletArea> discs = {
      {false, 20, 20, 8},      // on the slopes
      {false, 20.5, 40.3, 8},  // between corners
      {false, 3, 77, 8},       // over the terrain's edge
      {false, 60, 30, 2.5},    // smaller than the droplets' reach
  };
  for (const DropletArea& disc : discs) {
    SCOPED_TRACE(testing::Message() << disc.row << ", " << disc.column << " r " << disc.radius);
    HydraulicErosion settings;
    settings.droplets = 400;
    ErosionField field = Mountains();
    const ErosionLedger ledger = ErodeHydraulic(field, settings, 3, disc);
    EXPECT_GT(ledger.removed, 0);
    EXPECT_NEAR(ledger.removed, ledger.deposited + ledger.carriedOff, 1e-9 * ledger.removed);
    EXPECT_NEAR(Total(field), Total(Mountains()) - ledger.carriedOff, 1e-9 * Total(field));
    const ErosionField before = Mountains();
    int changed = 0;
    for (int r = 0; r < 81; ++r) {
      for (int c = 0; c < 81; ++c) {
        if (field.At(r, c) == before.At(r, c)) continue;
        ++changed;
        ASSERT_LE(std::hypot(r - disc.row, c - disc.column), disc.radius) << r << ", " << c;
      }
    }
    EXPECT_GT(changed, 0);
  }
}

TEST(ErosionTest, ThermalErosionFlattensSlopesSteeperThanRest) {
  ErosionField cliff{81, std::vector<double>(81 * 81, 0)};
  for (int r = 0; r < 81; ++r)
    for (int c = 40; c < 81; ++c) cliff.At(r, c) = 200;
  const double before = Total(cliff);
  ThermalErosion settings;
  settings.passes = 200;
  ErodeThermal(cliff, settings);
  EXPECT_NEAR(Total(cliff), before, 1e-6 * before);
  const double rest = std::tan(35 * 3.14159265358979 / 180) * settings.cellSizeInLevels;
  EXPECT_LT(cliff.At(40, 40) - cliff.At(40, 39), 200);
  EXPECT_LT(cliff.At(40, 40) - cliff.At(40, 39), rest * 1.5);
}

TEST(ErosionTest, CancellingStopsTheWork) {
  const ErosionSettings settings = PresetSettings(ErosionPreset::Sand);
  for (int asks : {0, 3, 78}) {
    ErosionField field = Mountains();
    CancelAfter progress(asks);
    EXPECT_THROW(ErodeTerrain(field, settings, &progress), WorkCancelled) << asks;
  }
}
