#include "terrain/TerrainLighting.h"

bool LightReaches(const TerrainMesh& mesh, const LightSource& light, const D3DVECTOR& V, RayQuery ray) {
  D3DVECTOR unused;
  if (light.Kind == PointLight) return ray(mesh, light.Position, V, unused) == 0;
  const D3DVECTOR S{static_cast<float>(V.x - 10000.0 * light.Direction.x),
                    static_cast<float>(V.y - 10000.0 * light.Direction.y),
                    static_cast<float>(V.z - 10000.0 * light.Direction.z)};
  return ray(mesh, S, V, unused) == 0;
}

void BakeLighting(TerrainMesh& mesh, std::span<const LightSource> Lights, RayQuery ray) {
  if (Lights.empty()) return;
  const int n = mesh.GridSize();
  for (int a = 1; a <= n; ++a) {
    for (int b = 1; b <= n; ++b) {
      TerrainFace& f = mesh.Face(a, b);
      for (LitVertex& vertex : f.Vert) {
        const D3DVECTOR V{vertex.x, vertex.y, vertex.z};
        vertex.color =
            LitColour(f, Lights, [&](std::size_t l) { return LightReaches(mesh, Lights[l], V, ray); });
      }
    }
  }
}
