// ELandScape::UpdateLS: wrap-around scrolling of the endlessly repeated terrain. A strip of
// cells left behind on one side is moved, by the terrain's width, to the side the camera
// heads to; heights, colours and texture coordinates travel with it.
#include <algorithm>

#include "terrain/ELandScape.h"

void ELandScape::UpdateLS(float diry, float dirx) {
  const int n = GridSize();
  if (n == 0) return;
  const std::size_t row = 6 * static_cast<std::size_t>(n);  // vertices of one row strip
  const std::size_t faces = row * n;                        // the face vertices of the list
  const float width = static_cast<float>(double(n) * CellSize());
  LitVertex* list = vertices_.data();
  LitVertex* strip = stripBuffer_.data();
  auto face = [&](int a, int b) { return list + row * (a - 1) + 6 * (b - 1); };

  if (dirx > 0) {
    std::copy(list, list + row, strip);
    std::copy(list + row, list + faces, list);
    std::copy(strip, strip + row, list + faces - row);
    for (std::size_t i = faces - row; i < faces; ++i) list[i].x = list[i].x + width;
  } else if (dirx < 0) {
    std::copy(list + faces - row, list + faces, strip);
    std::copy_backward(list, list + faces - row, list + faces);
    std::copy(strip, strip + row, list);
    for (std::size_t i = 0; i < row; ++i) list[i].x = list[i].x - width;
  }

  if (diry > 0) {
    for (int a = 1; a <= n; ++a) {
      std::copy(face(a, 1), face(a, 2), strip + 6 * (a - 1));
      std::copy(face(a, 2), face(a, n) + 6, face(a, 1));
      std::copy(strip + 6 * (a - 1), strip + 6 * a, face(a, n));
      for (LitVertex* v = face(a, n); v != face(a, n) + 6; ++v) v->z = v->z + width;
    }
  } else if (diry < 0) {
    for (int a = 1; a <= n; ++a) {
      std::copy(face(a, n), face(a, n) + 6, strip + 6 * (a - 1));
      std::copy_backward(face(a, 1), face(a, n), face(a, n) + 6);
      std::copy(strip + 6 * (a - 1), strip + 6 * a, face(a, 1));
      for (LitVertex* v = face(a, 1); v != face(a, 1) + 6; ++v) v->z = v->z - width;
    }
  }
}
