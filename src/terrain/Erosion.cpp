/*
 * Erodes a square field of levels in two ways: droplets that run downhill, picking up and dropping
 * sediment, and thermal passes that slide material off slopes steeper than a resting angle.
 * ErodeHydraulic places droplets over the whole field or inside a brush disc from a seeded
 * generator and runs each through one Droplets object, which shares a weighted kernel and a ledger
 * of what was removed, deposited and carried off. ErodeThermal collects each pass's moves before
 * applying them, and ErodeTerrain runs water then slides, splitting one progress between them.
 */
#include "terrain/Erosion.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <utility>

#include "platform/Progress.h"

namespace {
// The same numbers from the same seed everywhere (the standard distributions may differ).
class SeededRandom {
 public:
  explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
  // Keeps the top 24 bits of a 32-bit draw and scales by 2^-24, giving one of 2^24 evenly spaced
  // values below 1; the mt19937 sequence itself is fixed by the standard.
  double Unit() { return (engine_() >> 8) * (1.0 / 16777216.0); }  // 0 <= x < 1

 private:
  std::mt19937 engine_;
};

double Square(double x) { return x * x; }

struct KernelPoint {
  int row, column;
  double weight;
};

// The corners within `radius` of a corner, nearer ones weighing more.
std::vector<KernelPoint> ErosionKernel(int radius) {
  std::vector<KernelPoint> kernel;
  for (int r = -radius; r <= radius; ++r) {
    for (int c = -radius; c <= radius; ++c) {
      // Weight is radius minus distance: with radius 2 the centre weighs 2, the four neighbours 1,
      // the diagonals about 0.59, and points 2 or more away drop out; the centre is always kept,
      // at 1e-3 at least, so radius 0 gives a one-point kernel.
      const double weight = std::max(0.0, radius - std::hypot(r, c));
      if (weight > 0 || (r == 0 && c == 0)) kernel.push_back({r, c, std::max(weight, 1e-3)});
    }
  }
  return kernel;
}

struct Surface {
  double height, gradRow, gradColumn;
};

// Height and slope at a point inside the field (0 <= row, column < size - 1), bilinear.
Surface SurfaceAt(const ErosionField& field, double row, double column) {
  // The point's cell has top-left corner (r, c); the slopes are the height differences along each
  // axis, blended by the fraction along the other, and reading r + 1 and c + 1 is why the point
  // must be Inside.
  const int r = static_cast<int>(row), c = static_cast<int>(column);
  const double fr = row - r, fc = column - c;
  const double h00 = field.At(r, c), h01 = field.At(r, c + 1), h10 = field.At(r + 1, c),
               h11 = field.At(r + 1, c + 1);
  return {h00 * (1 - fr) * (1 - fc) + h01 * (1 - fr) * fc + h10 * fr * (1 - fc) + h11 * fr * fc,
          (h10 - h00) * (1 - fc) + (h11 - h01) * fc, (h01 - h00) * (1 - fr) + (h11 - h10) * fr};
}

// The height SurfaceAt gives, without the slopes.
double HeightAt(const ErosionField& field, double row, double column) {
  const int r = static_cast<int>(row), c = static_cast<int>(column);
  const double fr = row - r, fc = column - c;
  const double top = field.At(r, c) + (field.At(r, c + 1) - field.At(r, c)) * fc;
  const double bottom = field.At(r + 1, c) + (field.At(r + 1, c + 1) - field.At(r + 1, c)) * fc;
  return top + (bottom - top) * fr;
}

bool Inside(const ErosionField& field, double row, double column) {
  // Strictly below size - 1, so the cell's far corners exist.
  return row >= 0 && column >= 0 && row < field.size - 1 && column < field.size - 1;
}

class Droplets {
 public:
  Droplets(ErosionField& field, const HydraulicErosion& settings, const DropletArea& area)
      : field_(field),
        settings_(settings),
        area_(area),
        reach_(std::max(settings.radius, 0)),
        kernel_(ErosionKernel(reach_)) {
    double total = 0;
    for (const KernelPoint& p : kernel_) total += p.weight;
    // Shares sum to 1, so the interior fast path in Erode spreads exactly the amount asked.
    for (const KernelPoint& p : kernel_) share_.push_back(p.weight / total);
  }

  void Run(double row, double column) {
    // Each droplet starts with speed 1, water 1 and no sediment.
    double dirRow = 0, dirColumn = 0, speed = 1, water = 1, sediment = 0;
    for (int step = 0; step < settings_.lifetime; ++step) {
      const Surface here = SurfaceAt(field_, row, column);
      // Inertia blends the last heading with the downhill direction (minus the slope): 0 follows
      // the slope only, 1 keeps the heading.
      dirRow = dirRow * settings_.inertia - here.gradRow * (1 - settings_.inertia);
      dirColumn = dirColumn * settings_.inertia - here.gradColumn * (1 - settings_.inertia);
      const double length = std::sqrt(dirRow * dirRow + dirColumn * dirColumn);
      if (!(length > 0)) break;  // flat ground: the droplet stops here
      // Normalised so each step moves exactly one cell length.
      dirRow /= length, dirColumn /= length;
      const double nextRow = row + dirRow, nextColumn = column + dirColumn;
      if (!Inside(field_, nextRow, nextColumn)) {
        // Leaving the field drops nothing: all sediment is booked as carried off.
        ledger.carriedOff += sediment;
        return;
      }
      // A dab's droplets work under the brush: one that leaves it settles there.
      if (!area_.whole &&
          Square(nextRow - area_.row) + Square(nextColumn - area_.column) > Square(area_.radius))
        break;
      // Positive means the next point is higher.
      const double drop = HeightAt(field_, nextRow, nextColumn) - here.height;
      // Carrying capacity grows with the downhill drop, speed and water, never below minCapacity.
      const double capacity = std::max(-drop * speed * water * settings_.capacity, settings_.minCapacity);
      if (sediment > capacity || drop > 0) {
        // Uphill it fills the pit behind it; otherwise it sheds what it cannot carry.
        const double amount =
            drop > 0 ? std::min(drop, sediment) : (sediment - capacity) * settings_.depositSpeed;
        // Deposits at the current point; only what fitted under the top leaves the sediment.
        sediment -= DepositBilinear(row, column, amount);
      } else {
        // Takes at most the height drop, so the current point is not dug below the next, from the
        // kernel around the cell's top-left corner.
        sediment += Erode(static_cast<int>(row), static_cast<int>(column),
                          std::min((capacity - sediment) * settings_.erodeSpeed, -drop));
      }
      // Downhill (negative drop) speeds the droplet up; uphill slows it, stopping at 0 rather than
      // taking a negative root.
      speed = std::sqrt(std::max(0.0, speed * speed - drop * settings_.gravity));
      water *= 1 - settings_.evaporation;
      row = nextRow, column = nextColumn;
    }
    // What the droplet still carries when it dries up settles around it.
    const double placed =
        Spread(static_cast<int>(std::lround(row)), static_cast<int>(std::lround(column)), sediment);
    ledger.carriedOff += sediment - placed;
  }

  ErosionLedger ledger;

 private:
  // A corner the droplets may change: inside the field and, for a dab, inside its disc.
  bool Changeable(int row, int column) const {
    if (row < 0 || column < 0 || row >= field_.size || column >= field_.size) return false;
    // A corner on the disc's rim counts as inside.
    return area_.whole || Square(row - area_.row) + Square(column - area_.column) <= Square(area_.radius);
  }

  // Adds up to `amount` at the changeable ones of the four corners around the point, shared by
  // their bilinear weights; returns what fitted under the top.
  double DepositBilinear(double row, double column, double amount) {
    if (!(amount > 0)) return 0;
    const int r = static_cast<int>(row), c = static_cast<int>(column);
    const double fr = row - r, fc = column - c;
    // With fr = 0.25 and fc = 0.5 the weights are 0.375, 0.375, 0.125 and 0.125.
    double weights[4] = {(1 - fr) * (1 - fc), (1 - fr) * fc, fr * (1 - fc), fr * fc};
    const int rows[4] = {r, r, r + 1, r + 1}, columns[4] = {c, c + 1, c, c + 1};
    double total = 0;
    bool clipped = false;
    for (int k = 0; k < 4; ++k) {
      // A clipped corner's weight is zeroed and the rest divided by their own sum, so the whole
      // amount is still offered.
      if (!Changeable(rows[k], columns[k])) weights[k] = 0, clipped = true;
      total += weights[k];
    }
    if (!(total > 0)) return 0;
    if (!clipped) total = 1;  // the four weights make the whole amount
    double placed = 0;
    for (int k = 0; k < 4; ++k) {
      if (weights[k] == 0) continue;
      double& level = field_.At(rows[k], columns[k]);
      // Each corner is capped at MaxErosionLevel; what does not fit stays in the droplet's
      // sediment.
      const double add = std::min(amount * weights[k] / total, MaxErosionLevel - level);
      level += add;
      placed += add;
    }
    ledger.deposited += placed;
    return placed;
  }

  // Weights of the kernel around corner (row, column) on changeable corners.
  double KernelTotal(int row, int column) const {
    double total = 0;
    for (const KernelPoint& p : kernel_)
      if (Changeable(row + p.row, column + p.column)) total += p.weight;
    return total;
  }

  // The whole kernel around (row, column) is changeable.
  bool Interior(int row, int column) const {
    // Reach on every side of the field, and the centre's distance plus reach within the disc, make
    // every kernel point changeable without testing each.
    const bool inField =
        row >= reach_ && column >= reach_ && row < field_.size - reach_ && column < field_.size - reach_;
    return inField &&
           (area_.whole || std::hypot(row - area_.row, column - area_.column) + reach_ <= area_.radius);
  }

  // The changeable corner nearest (row, column), if any: where a droplet beside a dab's rim drops
  // what it carries when its kernel holds none.
  std::optional<std::pair<int, int>> NearestChangeable(int row, int column) const {
    std::optional<std::pair<int, int>> nearest;
    double best = INFINITY;
    // Scans the disc's bounding box; on equal distances the first found in row order wins.
    const int from = static_cast<int>(std::floor(area_.row - area_.radius)),
              to = static_cast<int>(std::ceil(area_.row + area_.radius));
    const int left = static_cast<int>(std::floor(area_.column - area_.radius)),
              right = static_cast<int>(std::ceil(area_.column + area_.radius));
    for (int r = from; r <= to; ++r) {
      for (int c = left; c <= right; ++c) {
        const double distance = Square(r - row) + Square(c - column);
        if (Changeable(r, c) && distance < best) best = distance, nearest = {r, c};
      }
    }
    return nearest;
  }

  // Takes up to `amount` from the corners around (row, column), none below 0; returns what it took.
  double Erode(int row, int column, double amount) {
    if (!(amount > 0)) return 0;
    double taken = 0;
    if (Interior(row, column)) {
      for (std::size_t k = 0; k < kernel_.size(); ++k) {
        double& level = field_.At(row + kernel_[k].row, column + kernel_[k].column);
        // Capped at the corner's level, so none goes below 0; what cannot be taken is simply not
        // eroded.
        const double take = std::min(level, amount * share_[k]);
        level -= take;
        taken += take;
      }
      ledger.removed += taken;
      return taken;
    }
    // Near an edge or rim the shares are recomputed over the changeable kernel points only.
    const double total = KernelTotal(row, column);
    if (!(total > 0)) return 0;
    for (const KernelPoint& p : kernel_) {
      const int r = row + p.row, c = column + p.column;
      if (!Changeable(r, c)) continue;
      double& level = field_.At(r, c);
      const double take = std::min(level, amount * p.weight / total);
      level -= take;
      taken += take;
    }
    ledger.removed += taken;
    return taken;
  }

  // Adds up to `amount` over the corners around (row, column); returns what fitted under the top.
  double Spread(int row, int column, double amount) {
    if (!(amount > 0)) return 0;
    const double total = KernelTotal(row, column);
    // No changeable corner in reach: a dab falls back to its nearest changeable corner, the whole
    // field gives up and places nothing.
    if (!(total > 0)) {
      const std::optional<std::pair<int, int>> nearest =
          area_.whole ? std::nullopt : NearestChangeable(row, column);
      if (!nearest) return 0;
      double& level = field_.At(nearest->first, nearest->second);
      const double add = std::min(amount, MaxErosionLevel - level);
      level += add;
      ledger.deposited += add;
      return add;
    }
    double placed = 0;
    for (const KernelPoint& p : kernel_) {
      const int r = row + p.row, c = column + p.column;
      if (!Changeable(r, c)) continue;
      double& level = field_.At(r, c);
      const double add = std::min(amount * p.weight / total, MaxErosionLevel - level);
      level += add;
      placed += add;
    }
    ledger.deposited += placed;
    return placed;
  }

  ErosionField& field_;
  const HydraulicErosion& settings_;
  const DropletArea& area_;
  int reach_;  // the kernel's radius
  std::vector<KernelPoint> kernel_;
  std::vector<double> share_;  // each kernel point's share of the whole kernel
};

// Progress reports and cancel checks come at droplets 0, 256, 512 and so on.
constexpr int ProgressEvery = 256;  // droplets between progress reports
}  // namespace

ErosionSettings PresetSettings(ErosionPreset preset) {
  // Starts from the defaults; each preset overrides only the fields it lists.
  ErosionSettings settings;
  HydraulicErosion& water = settings.hydraulic;
  ThermalErosion& slide = settings.thermal;
  switch (preset) {
    case ErosionPreset::SoftSoil:
      water.erodeSpeed = 0.5, water.depositSpeed = 0.3, water.capacity = 6, water.evaporation = 0.02;
      slide.passes = 20, slide.restingAngleDegrees = 30;
      break;
    case ErosionPreset::Rock:
      water.erodeSpeed = 0.1, water.depositSpeed = 0.1, water.capacity = 2, water.inertia = 0.3;
      slide.passes = 5, slide.restingAngleDegrees = 60;
      break;
    case ErosionPreset::Sand:
      water.erodeSpeed = 0.4, water.depositSpeed = 0.6, water.capacity = 3, water.evaporation = 0.03;
      water.inertia = 0.1;
      slide.passes = 40, slide.restingAngleDegrees = 32;
      break;
  }
  return settings;
}

ErosionLedger ErodeHydraulic(ErosionField& field, const HydraulicErosion& settings, std::uint32_t seed,
                             const DropletArea& area, Progress* progress) {
  // A field under 2 corners per side has no cell to walk.
  if (field.size < 2) return {};
  Droplets droplets(field, settings, area);
  SeededRandom random(seed);
  // The largest double below size - 1, so starting points pass Inside's strict bound: for size 80
  // just under 79.
  const double top = std::nextafter(field.size - 1.0, 0.0);
  for (int k = 0; k < settings.droplets; ++k) {
    if (progress && k % ProgressEvery == 0) {
      progress->StopIfCancelled();
      progress->SetFraction(static_cast<double>(k) / settings.droplets);
    }
    double row, column;
    if (area.whole) {
      row = random.Unit() * top, column = random.Unit() * top;
    } else {
      // Even over the disc's area, not crowded at its centre.
      const double angle = random.Unit() * 2 * std::numbers::pi,
                   distance = std::sqrt(random.Unit()) * area.radius;
      // Sine goes to rows and cosine to columns; a disc hanging over the edge is clamped onto the
      // border.
      row = std::clamp(area.row + distance * std::sin(angle), 0.0, top);
      column = std::clamp(area.column + distance * std::cos(angle), 0.0, top);
    }
    droplets.Run(row, column);
  }
  if (progress) progress->SetFraction(1);
  return droplets.ledger;
}

void ErodeThermal(ErosionField& field, const ThermalErosion& settings, Progress* progress) {
  // Talus is the largest level difference at rest between straight neighbours, tan of the angle
  // times the cell size in levels: 45° with 10 levels per cell gives 10, about 14.1 on diagonals
  // after the √2 below.
  const double talus =
      std::tan(settings.restingAngleDegrees * std::numbers::pi / 180) * settings.cellSizeInLevels;
  const double rate = std::clamp(settings.rate, 0.0, 1.0);
  constexpr int dr[8] = {-1, -1, -1, 0, 0, 1, 1, 1}, dc[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
  // Moves collect here and are applied after the pass, so every corner sees the same heights
  // whatever the scan order.
  std::vector<double> change(field.levels.size());
  for (int pass = 0; pass < settings.passes; ++pass) {
    if (progress) {
      progress->StopIfCancelled();
      progress->SetFraction(static_cast<double>(pass) / settings.passes);
    }
    std::fill(change.begin(), change.end(), 0.0);
    for (int r = 0; r < field.size; ++r) {
      for (int c = 0; c < field.size; ++c) {
        const double level = field.At(r, c);
        double excess[8] = {}, total = 0, most = 0;
        for (int k = 0; k < 8; ++k) {
          const int nr = r + dr[k], nc = c + dc[k];
          if (nr < 0 || nc < 0 || nr >= field.size || nc >= field.size) continue;
          const double over = level - field.At(nr, nc) - talus * std::hypot(dr[k], dc[k]);
          if (over <= 0) continue;
          excess[k] = over, total += over, most = std::max(most, over);
        }
        if (total == 0) continue;
        // An eighth at most, so that a corner receiving from all eight sides never overshoots.
        const double moved = rate * most / 8;
        change[static_cast<std::size_t>(r) * field.size + c] -= moved;
        for (int k = 0; k < 8; ++k)
          if (excess[k] > 0)
            change[static_cast<std::size_t>(r + dr[k]) * field.size + c + dc[k]] += moved * excess[k] / total;
      }
    }
    for (std::size_t k = 0; k < change.size(); ++k)
      field.levels[k] = std::clamp(field.levels[k] + change[k], 0.0, MaxErosionLevel);
  }
  if (progress) progress->SetFraction(1);
}

ErosionLedger ErodeTerrain(ErosionField& field, const ErosionSettings& settings, Progress* progress) {
  // Water takes 80% of the progress bar when there are thermal passes, all of it otherwise.
  const double waterShare = settings.thermal.passes > 0 ? 0.8 : 1.0;
  ErosionLedger ledger;
  if (progress) {
    ProgressSpan water(*progress, 0, waterShare);
    ledger = ErodeHydraulic(field, settings.hydraulic, settings.seed, {}, &water);
    ProgressSpan slide(*progress, waterShare, 1);
    ErodeThermal(field, settings.thermal, &slide);
  } else {
    ledger = ErodeHydraulic(field, settings.hydraulic, settings.seed, {});
    ErodeThermal(field, settings.thermal);
  }
  // Only the droplets' ledger is returned; thermal moves are not booked in it.
  return ledger;
}
