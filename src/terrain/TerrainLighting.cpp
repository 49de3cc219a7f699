/*
 * Computes the clear distance and the reference bake. For every light that casts rays, each face
 * vertex asks LightReaches, which moves a far ray start in to that distance before calling the
 * given ray query.
 */
#include "terrain/TerrainLighting.h"

#include <cmath>

double ClearDistance(const TerrainMesh& mesh) {
  // Both bounds start at 0, so height zero always lies in the span. An empty grid gives width 0
  // and a result of 1000.
  double low = 0, high = 0;
  for (int a = 1; a <= mesh.GridSize(); ++a) {
    low = std::min<double>(low, mesh.RowBand(a).low);
    high = std::max<double>(high, mesh.RowBand(a).high);
  }
  const double width = double(mesh.GridSize()) * mesh.CellSize();
  // For example, a width of 100 and heights from 0 to 50 give sqrt(20000 + 2500) = 150, which is
  // doubled to 300, plus 1000, for 1300.
  return 2 * std::sqrt(2 * width * width + (high - low) * (high - low)) + 1000;
}

bool LightReaches(const TerrainMesh& mesh, const LightSource& light, const D3DVECTOR& V, RayQuery ray,
                  double clear) {
  D3DVECTOR S = light.Position;
  if (light.Kind != PointLight) {
    // A directional light starts 10000 units back from V against its travel, so the ray moves the
    // way the light does.
    S = {static_cast<float>(V.x - 10000.0 * light.Direction.x),
         static_cast<float>(V.y - 10000.0 * light.Direction.y),
         static_cast<float>(V.z - 10000.0 * light.Direction.z)};
  }
  const double dx = double(S.x) - V.x, dy = double(S.y) - V.y, dz = double(S.z) - V.z;
  const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
  // An infinite distance keeps the original start, as clear / distance would then mean nothing.
  if (distance > clear && std::isfinite(distance)) {
    const double f = clear / distance;
    S = {static_cast<float>(V.x + dx * f), static_cast<float>(V.y + dy * f),
         static_cast<float>(V.z + dz * f)};
  }
  D3DVECTOR unused;
  return ray(mesh, S, V, unused) == 0;
}

void BakeLighting(TerrainMesh& mesh, std::span<const LightSource> Lights, RayQuery ray) {
  if (Lights.empty()) return;
  const int n = mesh.GridSize();
  const double clear = ClearDistance(mesh);
  for (int a = 1; a <= n; ++a) {
    for (int b = 1; b <= n; ++b) {
      TerrainFace& f = mesh.Face(a, b);
      for (LitVertex& vertex : f.Vert) {
        const D3DVECTOR V{vertex.x, vertex.y, vertex.z};
        vertex.color =
            LitColour(f, Lights, [&](std::size_t l) { return LightReaches(mesh, Lights[l], V, ray, clear); });
      }
    }
  }
}
