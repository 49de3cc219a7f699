#include "terrain/TerrainLighting.h"

#include <algorithm>

#include "engine/VectorMath.h"

namespace {
constexpr float PointLight = 1, DirectionalLight = 2;
constexpr float BaseLevel = 20;

// A channel average as a colour byte. Averages beyond 255, even beyond 16 bits, are limited
// to 255 rather than stopping the bake half done; negative ones (negative intensities) to 0.
uint32_t Channel(float sum, int divisor) {
  const double average = double(sum) / divisor;
  if (!(average < 255)) return 255;
  return static_cast<uint32_t>(std::max<int64_t>(0, RoundHalfEven(average)));
}
}  // namespace

void BakeLighting(TerrainMesh& mesh, std::span<const LightSource> Lights, RayQuery ray) {
  if (Lights.empty()) return;
  const int n = mesh.GridSize();
  const int divisor = static_cast<int>(Lights.size()) + 1;
  for (int a = 1; a <= n; ++a) {
    for (int b = 1; b <= n; ++b) {
      TerrainFace& f = mesh.Face(a, b);
      for (LitVertex& vertex : f.Vert) {
        const D3DVECTOR V{vertex.x, vertex.y, vertex.z};
        float r = BaseLevel, g = BaseLevel, bl = BaseLevel;
        for (const LightSource& light : Lights) {
          D3DVECTOR unused;
          float share = 1;
          if (light.Kind == PointLight) {
            if (ray(mesh, light.Position, V, unused) != 0) continue;
          } else if (light.Kind == DirectionalLight) {
            const D3DVECTOR S{static_cast<float>(V.x - 10000.0 * light.Direction.x),
                              static_cast<float>(V.y - 10000.0 * light.Direction.y),
                              static_cast<float>(V.z - 10000.0 * light.Direction.z)};
            if (ray(mesh, S, V, unused) != 0) continue;
            // Normal1 lights the whole face, triangle 2 included.
            share = -VecDot(light.Direction, f.Normal1);
            if (!(share > 0)) continue;
          }
          r = static_cast<float>(r + double(share) * light.R);
          g = static_cast<float>(g + double(share) * light.G);
          bl = static_cast<float>(bl + double(share) * light.B);
        }
        vertex.color = Channel(r, divisor) + 256 * Channel(g, divisor) + 65536 * Channel(bl, divisor);
      }
    }
  }
}
