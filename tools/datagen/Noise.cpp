/*
 * Value noise built in three steps. Hash turns a lattice point and the seed into a number in 0..1.
 * Value blends the four surrounding hashes with a smoothstep curve, wrapping lattice indices by
 * `period`. Fractal sums octaves of Value and normalises by their total weight.
 */
#include "datagen/Noise.h"

#include <cmath>

namespace {

double Smooth(double t) { return t * t * (3.0 - 2.0 * t); }

// Gives a non-negative remainder for negative inputs: Wrap(-1, 8) is 7, where % alone gives -1.
int Wrap(int v, int period) { return ((v % period) + period) % period; }

}  // namespace

double Noise::Hash(int x, int y) const {
  std::uint32_t h =
      seed_ ^ (static_cast<std::uint32_t>(x) * 0x8da6b343u) ^ (static_cast<std::uint32_t>(y) * 0xd8163841u);
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // Keeps the low 24 bits and divides by their maximum, so the result covers 0..1 inclusive.
  return (h & 0xffffffu) / double(0xffffff);
}

double Noise::Value(double x, double y, int period) const {
  const double fx = std::floor(x), fy = std::floor(y);
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const double tx = Smooth(x - fx), ty = Smooth(y - fy);
  auto at = [&](int dx, int dy) { return Hash(Wrap(x0 + dx, period), Wrap(y0 + dy, period)); };
  const double top = at(0, 0) + (at(1, 0) - at(0, 0)) * tx;
  const double bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * tx;
  return top + (bottom - top) * ty;
}

double Noise::Fractal(double x, double y, int period, int octaves, double gain) const {
  double sum = 0.0, weight = 1.0, total = 0.0;
  for (int i = 0; i < octaves; ++i) {
    // Each octave starts at its own lattice offset so that octaves do not line up at the origin.
    sum += Value(x + i * 17, y + i * 31, period) * weight;
    total += weight;
    x *= 2.0;
    y *= 2.0;
    period *= 2;
    weight *= gain;
  }
  // With 3 octaves and gain 0.5, the weights are 1, 0.5 and 0.25, totalling 1.75; dividing by this
  // keeps the sum in 0..1.
  return sum / total;
}
