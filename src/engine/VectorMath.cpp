/*
 * Implements the shared vector helpers: each widens its float inputs to double, computes, and
 * rounds every result component back to float through Single.
 */
#include "engine/VectorMath.h"

#include <cmath>

namespace {
// Every result component passes through here, so results match single-precision storage.
float Single(double v) { return static_cast<float>(v); }
}  // namespace

D3DVECTOR MakeVector(float x, float y, float z) { return {x, y, z}; }

LitVertex MakeVertex(float x, float y, float z, float tu, float tv) {
  return {.x = x, .y = y, .z = z, .color = 0, .tu = tu, .tv = tv};
}

D3DVECTOR ColorToVector(int32_t color) {
  // Integer division moves each byte down: 0x030201 gives (1, 2, 3).
  return {Single(color & 0xFF), Single((color & 0xFF00) / 256), Single((color & 0xFF0000) / 65536)};
}

// a <= b is false when either argument is NaN, so the isnan tests are what send that case to the
// first branch.
float MinF(float a, float b) { return (a <= b || std::isnan(a) || std::isnan(b)) ? a : b; }
float MaxF(float a, float b) { return (a <= b || std::isnan(a) || std::isnan(b)) ? b : a; }

D3DVECTOR VecNormalize(const D3DVECTOR& v) {
  double x = v.x, y = v.y, z = v.z;
  // The length is rounded to float before the divisions; a zero or NaN length fails the next test
  // and gives the zero vector.
  double len = Single(std::sqrt(x * x + y * y + z * z));
  if (!(len > 0)) return {0, 0, 0};
  return {Single(x / len), Single(y / len), Single(z / len)};
}

D3DVECTOR VecSubtract(const D3DVECTOR& a, const D3DVECTOR& b) {
  return {Single(double(a.x) - b.x), Single(double(a.y) - b.y), Single(double(a.z) - b.z)};
}

D3DVECTOR VecCross(const D3DVECTOR& a, const D3DVECTOR& b) {
  return {Single(double(a.y) * b.z - double(a.z) * b.y), Single(double(a.z) * b.x - double(a.x) * b.z),
          Single(double(a.x) * b.y - double(a.y) * b.x)};
}

float VecDot(const D3DVECTOR& a, const D3DVECTOR& b) {
  return Single(double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z);
}

float VecDistance(const D3DVECTOR& a, const D3DVECTOR& b) {
  // Each difference is rounded to float before it is squared.
  double dx = Single(double(b.x) - a.x), dy = Single(double(b.y) - a.y), dz = Single(double(b.z) - a.z);
  return Single(std::sqrt(dx * dx + dy * dy + dz * dz));
}

float ACos(float x) {
  if (std::fabs(x) < 1.0f) {
    double d = x;
    // Uses acos(d) = π/2 − atan(d/√(1−d²)); d = 0 gives π/2, d = 0.5 about 1.0472.
    return Single(std::atan(-d / std::sqrt(1 - d * d)) + 1.5707963267949);
  }
  if (x == 1.0f) return 0.0f;
  if (x == -1.0f) return 3.1415927f;
  return 0.0f;
}

// Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, −2.5 gives −2.
int64_t RoundHalfEven(double value) {
  double floor = std::floor(value);
  double diff = value - floor;
  if (diff > 0.5) return static_cast<int64_t>(floor) + 1;
  if (diff < 0.5) return static_cast<int64_t>(floor);
  int64_t f = static_cast<int64_t>(floor);
  return (f % 2 == 0) ? f : f + 1;
}
