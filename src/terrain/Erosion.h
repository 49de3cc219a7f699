// Erosion of the terrain's heights: hydraulic (droplets that run down the slope, pick up ground
// where they speed up and drop it where they slow down) and thermal (ground slides down slopes
// steeper than its resting angle). Pure and seeded: the same heights, settings and seed give the
// same result on every run. Ground is only moved: what the droplets removed is deposited again
// or carried over the terrain's edge, and no height leaves 0..MaxErosionLevel.
#pragma once

#include <cstdint>
#include <vector>

class Progress;

// Heights in 8-bit heightmap levels (12 world units each), at full precision: [row][column].
inline constexpr double MaxErosionLevel = 255;

struct ErosionField {
  int size = 0;                // corners a side
  std::vector<double> levels;  // size × size, row after row

  double& At(int row, int column) { return levels[static_cast<std::size_t>(row) * size + column]; }
  double At(int row, int column) const { return levels[static_cast<std::size_t>(row) * size + column]; }
};

struct HydraulicErosion {
  int droplets = 20000;
  double inertia = 0.05;      // 0..1: how much a droplet keeps its direction against the slope
  double capacity = 4;        // sediment a droplet carries per unit of speed, water and drop
  double minCapacity = 0.01;  // capacity on flat ground, so that droplets there still carry
  double erodeSpeed = 0.3;    // 0..1: share of the free capacity picked up a step
  double depositSpeed = 0.3;  // 0..1: share of the excess sediment dropped a step
  double evaporation = 0.01;  // 0..1: share of the water lost a step
  double gravity = 4;
  int lifetime = 30;  // steps a droplet runs at most
  int radius = 3;     // corners around a droplet it erodes, in cells
};

struct ThermalErosion {
  int passes = 0;  // none: no thermal erosion
  double restingAngleDegrees = 35;
  double rate = 0.5;             // 0..1: share of the excess slope moved a pass
  double cellSizeInLevels = 25;  // one cell's width in height levels (300 units / 12)
};

struct ErosionSettings {
  HydraulicErosion hydraulic;
  ThermalErosion thermal;
  std::uint32_t seed = 1;
};

enum class ErosionPreset { SoftSoil, Rock, Sand };
ErosionSettings PresetSettings(ErosionPreset preset);

// Where the droplets work: the whole field, or a disc (a brush dab). In a disc they change only
// the corners within `radius` of its centre: they erode and deposit there alone, and one that
// would leave the disc drops what it carries inside it.
struct DropletArea {
  bool whole = true;
  double row = 0, column = 0, radius = 0;
};

// How much ground moved, in levels summed over the corners.
struct ErosionLedger {
  double removed = 0;     // picked up by droplets
  double deposited = 0;   // dropped again
  double carriedOff = 0;  // taken over the edge
};

// Runs the droplets of `settings` starting in `area`. `progress`, when given, hears the share done
// and may cancel: then WorkCancelled is raised and the field is as the droplets left it (work on
// a copy to keep the heights).
ErosionLedger ErodeHydraulic(ErosionField& field, const HydraulicErosion& settings, std::uint32_t seed,
                             const DropletArea& area, Progress* progress = nullptr);

// Slides ground down every slope steeper than the resting angle, `passes` times.
void ErodeThermal(ErosionField& field, const ThermalErosion& settings, Progress* progress = nullptr);

// Both passes of `settings` over the whole field.
ErosionLedger ErodeTerrain(ErosionField& field, const ErosionSettings& settings,
                           Progress* progress = nullptr);
