#include "datagen/Models.h"

#include <cmath>
#include <numbers>

namespace {

struct Vec {
  double x, y, z;
};

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s, a.z * s}; }

MeshVertex At(Vec p, double u, double v) { return {p.x, p.y, p.z, u, v}; }

// A point on a circle about the vertical axis.
Vec Around(double radius, double angle, double y) {
  return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

Direction Out(Vec v) { return {v.x, v.y, v.z}; }

}  // namespace

Mesh CrateModel() {
  constexpr double kHalf = 100.0;
  Mesh mesh{"Crate", {"\\models\\crate.bmp"}, {}};
  const Vec centre{0, kHalf, 0};
  // Each side: the direction it faces and the picture's "up" on it; the whole texture per side.
  const Vec sides[6][2] = {{{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},
                           {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, 1}}};
  for (const auto& [normal, up] : sides) {
    // right = normal x up keeps the picture upright and unmirrored seen from outside
    const Vec right{normal.y * up.z - normal.z * up.y, normal.z * up.x - normal.x * up.z,
                    normal.x * up.y - normal.y * up.x};
    const Vec c = centre + normal * kHalf;
    const Vec r = right * kHalf, u = up * kHalf;
    mesh.Quad(At(c + r * -1 + u, 0, 0), At(c + r + u, 1, 0), At(c + r + u * -1, 1, 1),
              At(c + r * -1 + u * -1, 0, 1), Out(normal), 1);
  }
  return mesh;
}

Mesh TowerModel() {
  constexpr int kSides = 8;
  constexpr double kWall = 120, kBand = 140, kEave = 160;
  constexpr double kBandBottom = 440, kBandTop = 520, kApex = 740;
  constexpr int kStone = 1, kRoof = 2;
  Mesh mesh{"Tower", {"\\models\\stone.bmp", "\\models\\roof.bmp"}, {}};
  const Vec apex{0, kApex, 0};
  const Direction down{0, -1, 0};
  // The angle of corner k of the octagon, computed from k modulo the sides so that the last
  // side ends exactly where the first begins.
  auto corner = [&](int k) { return ((k % kSides) + 0.5) * 2 * std::numbers::pi / kSides; };
  // A closed solid: floor, wall, the step out under the band, the band, the eaves' underside and
  // the roof each meet the next along whole edges.
  for (int i = 0; i < kSides; ++i) {
    // Sides run with the angle, which is left to right seen from outside.
    const double a0 = corner(i), a1 = corner(i + 1);
    const Vec out = Around(1, (i + 1) * 2 * std::numbers::pi / kSides, 0);

    mesh.Triangle(At({0, 0, 0}, 0.5, 0.5), At(Around(kWall, a0, 0), 0, 1), At(Around(kWall, a1, 0), 1, 1),
                  down, kStone);
    // The wall reaches up inside the band; the picture runs once down its height.
    mesh.Quad(At(Around(kWall, a0, kBandBottom), 0, 0), At(Around(kWall, a1, kBandBottom), 1, 0),
              At(Around(kWall, a1, 0), 1, 1), At(Around(kWall, a0, 0), 0, 1), Out(out), kStone);
    // The wider band under the roof and its underside.
    const double bandV = (kBandTop - kBandBottom) / kBandBottom;
    mesh.Quad(At(Around(kBand, a0, kBandTop), 0, 0), At(Around(kBand, a1, kBandTop), 1, 0),
              At(Around(kBand, a1, kBandBottom), 1, bandV), At(Around(kBand, a0, kBandBottom), 0, bandV),
              Out(out), kStone);
    mesh.Quad(At(Around(kWall, a0, kBandBottom), 0, 0.9), At(Around(kWall, a1, kBandBottom), 1, 0.9),
              At(Around(kBand, a1, kBandBottom), 1, 1), At(Around(kBand, a0, kBandBottom), 0, 1), down,
              kStone);
    // The roof: a pyramid whose eaves overhang the band, closed underneath by a ring from the band
    // to the eaves.
    mesh.Triangle(At(apex, 0.5, 0), At(Around(kEave, a1, kBandTop), 1, 1),
                  At(Around(kEave, a0, kBandTop), 0, 1), Out(out + Vec{0, 1, 0}), kRoof);
    mesh.Quad(At(Around(kBand, a0, kBandTop), 0, 0.9), At(Around(kBand, a1, kBandTop), 1, 0.9),
              At(Around(kEave, a1, kBandTop), 1, 1), At(Around(kEave, a0, kBandTop), 0, 1), down, kStone);
  }
  return mesh;
}
