/*
 * Procedural terrain pictures. DefaultHeightmap sums seven seeded sine swells over an 81 × 81 grid
 * and rescales the result to red levels 40..140. GroundTexture blends earth and grass colours
 * using three separately seeded Noise fields: one decides where grass lies, one tints, and a
 * per-pixel hash adds speckle.
 */
#include "datagen/Terrain.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "datagen/Noise.h"

namespace {

int Clamp255(double v) { return std::clamp(int(std::lround(v)), 0, 255); }

double Mix(double a, double b, double t) { return a + (b - a) * t; }

QRgb MixRgb(QRgb a, QRgb b, double t) {
  return qRgb(Clamp255(Mix(qRed(a), qRed(b), t)), Clamp255(Mix(qGreen(a), qGreen(b), t)),
              Clamp255(Mix(qBlue(a), qBlue(b), t)));
}

QRgb Scale(QRgb c, double f) {
  return qRgb(Clamp255(qRed(c) * f), Clamp255(qGreen(c) * f), Clamp255(qBlue(c) * f));
}

// Maps lo..hi onto 0..1 with the same smooth curve as the noise interpolation; values below lo
// give 0 and values above hi give 1.
double SmoothStep(double lo, double hi, double v) {
  const double t = std::clamp((v - lo) / (hi - lo), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

}  // namespace

QImage DefaultHeightmap() {
  constexpr int kSize = 81, kWaves = 7;
  // Rolling land as a sum of long swells in seeded directions: smooth everywhere, no lattice.
  const Noise noise(20240611u);
  std::vector<double> field(kSize * kSize, 0.0);
  for (int k = 0; k < kWaves; ++k) {
    // Three hashes of k give each swell its direction, wavelength and phase; wavelengths fall in
    // 18..52 samples.
    const double angle = noise.Hash(k, 0) * 2 * std::numbers::pi;
    const double wavelength = 18.0 + 34.0 * noise.Hash(k, 1);
    const double phase = noise.Hash(k, 2) * 2 * std::numbers::pi;
    // Weights run from about 0.35 for an 18-sample swell to 1 for a 52-sample one.
    const double weight = wavelength / 52.0;  // longer swells stand taller
    // The wave vector has length 2π / wavelength along `angle`, so the sine repeats every
    // wavelength samples in that direction.
    const double fx = std::cos(angle) * 2 * std::numbers::pi / wavelength;
    const double fy = std::sin(angle) * 2 * std::numbers::pi / wavelength;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) field[y * kSize + x] += weight * std::sin(fx * x + fy * y + phase);
  }
  // Levels 40..140 (heights 480..1680 world units): hills and hollows, far from both limits.
  const auto [lo, hi] = std::minmax_element(field.begin(), field.end());
  QImage image(kSize, kSize, QImage::Format_RGB32);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Normalises the field from its minimum to maximum, so t = 0.5 becomes level 100.
      const double t = (field[y * kSize + x] - *lo) / (*hi - *lo);
      image.setPixel(x, y, qRgb(Clamp255(Mix(40.0, 140.0, t)), 0, 0));
    }
  return image;
}

QImage GroundTexture() {
  constexpr int kSize = 512;
  const Noise patches(7u), tint(11u), grain(13u);
  const QRgb grassDark = qRgb(58, 88, 34), grassLight = qRgb(112, 140, 58);
  const QRgb earthDark = qRgb(92, 70, 46), earthLight = qRgb(146, 116, 80);
  QImage image(kSize, kSize, QImage::Format_RGB32);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Lattice periods divide the picture so that it tiles without seams.
      const double u = x / 64.0, v = y / 64.0;
      // Pure earth below 0.42 and pure grass above 0.58, with a smooth blend in between.
      const double grassAmount = SmoothStep(0.42, 0.58, patches.Fractal(u, v, 8, 5, 0.55));
      const double shade = tint.Fractal(u * 2, v * 2, 16, 4);
      const double speck = grain.Hash(x, y);
      QRgb grass =
          MixRgb(grassDark, grassLight, std::clamp(shade * 1.3 - 0.1 + (speck - 0.5) * 0.5, 0.0, 1.0));
      QRgb earth = MixRgb(earthDark, earthLight, std::clamp(shade + (speck - 0.5) * 0.35, 0.0, 1.0));
      // About 1.5% of pixels become lighter pebbles and 2% darker grass, chosen by the same
      // per-pixel hash.
      if (speck > 0.985) earth = Scale(earth, 1.25);  // pebbles
      if (speck < 0.02) grass = Scale(grass, 0.75);   // shadowed blades
      image.setPixel(x, y, MixRgb(earth, grass, grassAmount));
    }
  return image;
}
