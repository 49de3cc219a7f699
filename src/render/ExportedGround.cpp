/*
 * Runs the level export's own mesh builder and keeps only its terrain triangles, moving them into
 * scene axes and colouring each corner from the terrain mesh. This lets the view show the export's
 * triangulation and materials rather than the grid's. Exceptions from BuildLevelMesh pass through
 * to the caller.
 */
#include "render/ExportedGround.h"

#include <algorithm>
#include <cmath>

#include "export/LevelMesh.h"
#include "objects/EObject.h"
#include "terrain/ELandScape.h"

namespace {
// The colour of the terrain's vertex nearest (x, z) among those of the cell under it.
uint32_t GroundColourNear(const TerrainMesh& mesh, float x, float z) {
  const int n = mesh.GridSize();
  const auto cellAt = [&](float at) {
    // Cells are numbered from 1. With cell size 50, x = 120 gives floor(2.4) + 1 = 3. Clamping
    // maps points on or past the edges to the border cells.
    return std::clamp(static_cast<int>(std::floor(at / mesh.CellSize())) + 1, 1, n);
  };
  const TerrainFace& face = mesh.Face(cellAt(x), cellAt(z));
  const auto distance = [&](const LitVertex& v) { return std::hypot(v.x - x, v.z - z); };
  // min_element keeps the first vertex of equal distance, so a tie goes to the earlier corner.
  return std::min_element(std::begin(face.Vert), std::end(face.Vert),
                          [&](const LitVertex& a, const LitVertex& b) { return distance(a) < distance(b); })
      ->color;
}
}  // namespace

ExportedGround ExportGround(const ELandScape& land, const GroundLayers& layers) {
  const LevelMesh mesh = BuildLevelMesh(land, layers, {}, {}, "the terrain");
  ExportedGround ground;
  for (const LevelTriangle& triangle : mesh.triangles) {
    if (triangle.part != LevelPart::Terrain) continue;
    for (const LevelCorner& corner : triangle.corners) {
      // The file's axes have z up; the scene's y.
      const LevelPoint& p = corner.position;
      LitVertex vertex{.x = p.x, .y = p.z, .z = p.y};
      // p.y is the scene's z, so it is passed as the z coordinate.
      vertex.color = GroundColourNear(land.Mesh(), p.x, p.y);
      vertex.tu = static_cast<float>(corner.second);
      vertex.tv = corner.first;
      ground.vertices.push_back(vertex);
    }
    // One layer is stored after each triangle's three corners, so layers[i] belongs to vertices
    // 3i..3i+2.
    ground.layers.push_back(static_cast<uint8_t>(triangle.material));
  }
  return ground;
}
