// Seeded value noise for the procedural pictures: the same seed always gives the same field.
#pragma once

#include <cstdint>

class Noise {
 public:
  explicit Noise(std::uint32_t seed) : seed_(seed) {}

  // Smooth noise in 0..1 on a lattice of period `period` cells (tiles seamlessly).
  double Value(double x, double y, int period) const;
  // Octaves of Value, each twice the frequency and `gain` times the weight; result in 0..1.
  double Fractal(double x, double y, int period, int octaves, double gain = 0.5) const;
  // A hash in 0..1 for one lattice point: grain, speckles.
  double Hash(int x, int y) const;

 private:
  std::uint32_t seed_;
};
