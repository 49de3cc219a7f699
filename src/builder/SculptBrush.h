// The sculpt tool's brush: what it does, how wide and how strong, and how its effect fades
// from the centre to the rim.
#pragma once

#include <cstdint>

#include "terrain/GridBlock.h"

enum class SculptTool { Raise, Lower, Smooth, Flatten, Noise, Erode };
enum class SculptFalloff { Smooth, Linear, Sharp, Constant };

struct SculptBrush {
  static constexpr int MinRadius = 1, MaxRadius = 40;       // cells
  static constexpr int MinStrength = 1, MaxStrength = 100;  // percent
  // Levels (of 0..255) one dab of Raise, Lower or Noise moves the centre at full strength.
  static constexpr double LevelsPerDab = 4;
  // Droplets one dab of Erode runs at full strength (fewer in proportion below).
  static constexpr int DropletsPerDab = 200;

  SculptTool tool = SculptTool::Raise;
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

// Keys held while sculpting.
struct SculptKeys {
  bool ctrl = false;   // Raise becomes Lower and Lower becomes Raise
  bool shift = false;  // smooths, whatever the tool
};

SculptTool EffectiveTool(SculptTool tool, SculptKeys keys);

// The brush's weight at `t` radii from its centre: 1 at the centre, falling to 0 at the rim
// (Constant stays 1 inside the rim), 0 from the rim outwards.
double FalloffWeight(SculptFalloff falloff, double t);

// Smooth value noise in −1..1 over the grid: random values on a lattice a few cells apart,
// blended smoothly between. The same seed gives the same noise everywhere.
double ValueNoise(uint32_t seed, double row, double column);

// The brush keys: '[' and ']' make the brush a cell smaller or larger, '-' and '=' five
// percent weaker or stronger, within their ranges. False for any other key.
bool AdjustBrushForKey(SculptBrush& brush, char key);
