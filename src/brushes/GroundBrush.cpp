/*
 * Implements the ground brush's clamped size and strength, the corners it reaches, its falloff
 * curves and the key bindings that resize it. It also provides the seeded value noise the Noise
 * tool uses. LatticeValue hashes a lattice point to a value, and ValueNoise blends the four points
 * around a spot with a smoothstep.
 */
#include "brushes/GroundBrush.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Cells between the noise lattice's points.
constexpr double NoiseLattice = 3;

// A value in −1..1 for lattice point (i, j), mixed from the seed so that neighbours do not
// correlate.
double LatticeValue(uint32_t seed, int64_t i, int64_t j) {
  uint64_t h = seed * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(i) * 0xC2B2AE3D27D4EB4Full ^
               static_cast<uint64_t>(j) * 0x165667B19E3779F9ull;
  // The mixing steps spread every input bit over the whole word, so neighbouring points get
  // unrelated values.
  h ^= h >> 33, h *= 0xFF51AFD7ED558CCDull, h ^= h >> 33, h *= 0xC4CEB9FE1A85EC53ull, h ^= h >> 33;
  // The top 53 bits are scaled into 0..1 and then into −1..1.
  return static_cast<double>(h >> 11) / static_cast<double>(1ull << 53) * 2 - 1;
}

// The curve's slope is zero at 0 and 1, so the blend has no kink where it crosses a lattice line.
double SmoothStep(double t) { return t * t * (3 - 2 * t); }
}  // namespace

int GroundBrush::Radius() const { return std::clamp(radius, MinRadius, MaxRadius); }

// Example: a strength of 50 gives 0.5, and an out-of-range 150 is clamped to 100 and gives 1.
double GroundBrush::Share() const { return std::clamp(strength, MinStrength, MaxStrength) / 100.0; }

CornerBlock GroundBrush::Reach(double row, double column, int last) const {
  const int r = Radius();
  // Floor+1 and ceil−1 drop the corners exactly on the rim, where the weight is zero anyway.
  // Example: with a radius of 8 around row 10 the rows run 3..17; around row 10.5 they run 3..18.
  return CornerBlock{static_cast<int>(std::floor(row - r)) + 1, static_cast<int>(std::floor(column - r)) + 1,
                     static_cast<int>(std::ceil(row + r)) - 1, static_cast<int>(std::ceil(column + r)) - 1}
      .ClippedTo(0, last);
}

SculptMode EffectiveTool(SculptMode tool, BrushKeys keys) {
  // Shift wins over Ctrl. Ctrl swaps only Raise and Lower and leaves every other tool as chosen.
  if (keys.shift) return SculptMode::Smooth;
  if (keys.ctrl && tool == SculptMode::Raise) return SculptMode::Lower;
  if (keys.ctrl && tool == SculptMode::Lower) return SculptMode::Raise;
  return tool;
}

double FalloffWeight(SculptFalloff falloff, double t) {
  // Written as "not less than 1" so that a NaN distance also gives no weight.
  if (!(t < 1)) return 0;
  t = std::max(t, 0.0);
  switch (falloff) {
    case SculptFalloff::Smooth:
      // A half cosine: 1 at the centre, 0.5 at half the radius, 0 at the rim, with a flat start
      // and end.
      return 0.5 * (1 + std::cos(std::numbers::pi * t));
    case SculptFalloff::Linear:
      return 1 - t;
    case SculptFalloff::Sharp:
      return (1 - t) * (1 - t);
    case SculptFalloff::Constant:
      return 1;
  }
  return 0;
}

double ValueNoise(uint32_t seed, double row, double column) {
  const double u = row / NoiseLattice, v = column / NoiseLattice;
  const double fu = std::floor(u), fv = std::floor(v);
  // Taking the floor, not truncating, keeps negative coordinates on the right cell.
  const auto i = static_cast<int64_t>(fu), j = static_cast<int64_t>(fv);
  // Example: row 4.5 gives u = 1.5, lattice row 1 and a blend of SmoothStep(0.5) = 0.5 toward row
  // 2.
  const double su = SmoothStep(u - fu), sv = SmoothStep(v - fv);
  const double top =
      LatticeValue(seed, i, j) + su * (LatticeValue(seed, i + 1, j) - LatticeValue(seed, i, j));
  const double bottom =
      LatticeValue(seed, i, j + 1) + su * (LatticeValue(seed, i + 1, j + 1) - LatticeValue(seed, i, j + 1));
  return top + sv * (bottom - top);
}

bool AdjustBrushForKey(GroundBrush& brush, char key) {
  constexpr int StrengthStep = 5;
  switch (key) {
    case '[':
    case ']':
      // The raw fields are clamped rather than Radius() or Share(). Example: a radius of 40 stays
      // 40 on ']', and a strength of 3 becomes 1 on '-'.
      brush.radius =
          std::clamp(brush.radius + (key == ']' ? 1 : -1), GroundBrush::MinRadius, GroundBrush::MaxRadius);
      return true;
    case '-':
    case '=':
      brush.strength = std::clamp(brush.strength + (key == '=' ? StrengthStep : -StrengthStep),
                                  GroundBrush::MinStrength, GroundBrush::MaxStrength);
      return true;
    default:
      return false;
  }
}
