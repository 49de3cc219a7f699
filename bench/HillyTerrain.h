// The hilly terrain the terrain and lighting benchmarks share: rolling hills with a ridge.
#pragma once

#include <QImage>
#include <algorithm>
#include <cmath>

#include "terrain/ELandScape.h"

// Red level of heightmap pixel (x, y), 0..255.
inline int HillRed(int x, int y) {
  const double hills =
      0.5 + 0.25 * std::sin(x * 0.21) * std::cos(y * 0.17) + 0.2 * std::sin((x + 2 * y) * 0.09);
  const double ridge = std::abs(x - y - 10) < 3 ? 0.3 : 0;
  return static_cast<int>(std::clamp(hills + ridge, 0.0, 1.0) * 255);
}

inline QImage HillyPicture() {
  QImage picture(81, 81, QImage::Format_RGB32);
  for (int y = 0; y < 81; ++y) {
    for (int x = 0; x < 81; ++x) picture.setPixel(x, y, qRgb(HillRed(x, y), 0, 0));
  }
  return picture;
}

inline const TerrainMesh& HillyMesh() {
  static const TerrainMesh mesh = [] {
    HeightArray heights{};
    for (int r = 0; r < HeightsSize; ++r) {
      for (int c = 0; c < HeightsSize; ++c) heights[r][c] = 12.0f * HillRed(c, r);
    }
    TerrainMesh m;
    m.BuildMesh(heights, ELandScape::DefaultGridSize, ELandScape::DefaultCellSize);
    return m;
  }();
  return mesh;
}
