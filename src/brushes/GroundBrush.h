// The brush of the ground tools (sculpting, painting): what it does, how wide and how strong, and
// how its effect fades from the centre to the rim.
#pragma once

#include <cstdint>

#include "terrain/GridBlock.h"

enum class SculptMode { Raise, Lower, Smooth, Flatten, Noise, Erode };
enum class SculptFalloff { Smooth, Linear, Sharp, Constant };

struct GroundBrush {
  static constexpr int MinRadius = 1, MaxRadius = 40;       // cells
  static constexpr int MinStrength = 1, MaxStrength = 100;  // percent
  // Levels (of 0..255) one dab of Raise, Lower or Noise moves the centre at full strength.
  static constexpr double LevelsPerDab = 4;
  // Droplets one dab of Erode runs at full strength (fewer in proportion below).
  static constexpr int DropletsPerDab = 200;

  SculptMode tool = SculptMode::Raise;
  int radius = 8;
  int strength = 50;
  SculptFalloff falloff = SculptFalloff::Smooth;

  // The gap between dabs along the mouse's path, in cells.
  double Spacing() const { return radius / 4.0; }
  // The radius and the strength (as a share, 0.01..1) kept within their ranges.
  int Radius() const;
  double Share() const;
  // The grid corners strictly inside the brush's rim around (row, column), of corners 0..last.
  CornerBlock Reach(double row, double column, int last) const;
};

// Keys held with a brush stroke's mouse event.
struct BrushKeys {
  bool ctrl = false;   // inverts the brush: Raise becomes Lower and back, paint erases
  bool shift = false;  // smooths, whatever the tool
};

SculptMode EffectiveTool(SculptMode tool, BrushKeys keys);

// The brush's weight at `t` radii from its centre: 1 at the centre, falling to 0 at the rim
// (Constant stays 1 inside the rim), 0 from the rim outwards.
double FalloffWeight(SculptFalloff falloff, double t);

// Smooth value noise in −1..1 over the grid: random values on a lattice a few cells apart,
// blended smoothly between. The same seed gives the same noise everywhere.
double ValueNoise(uint32_t seed, double row, double column);

// The brush keys: '[' and ']' make the brush a cell smaller or larger, '-' and '=' five
// percent weaker or stronger, within their ranges. False for any other key.
bool AdjustBrushForKey(GroundBrush& brush, char key);
