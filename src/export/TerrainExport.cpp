/*
 * Produces the terrain exports from the built landscape's n by n grid of faces. One is the JMS
 * model, in which each face contributes six vertices; the other is a comma-separated list with one
 * triangle per face. Both refuse an unbuilt terrain through BuiltGridSize and stop at the first
 * non-finite coordinate, naming its face. The Export functions write a text only once it is
 * complete, and they write it atomically.
 */
#include "export/TerrainExport.h"

#include "export/GroundMaterials.h"
#include "export/JmsText.h"
#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/NumStr.h"
#include "terrain/ELandScape.h"

namespace {
int BuiltGridSize(const ELandScape& landscape, const std::string& path) {
  if (!landscape.IsLoaded())
    throw FileError(path, "there is no terrain to export yet; open or create a project first");
  return landscape.GridSize();
}

[[noreturn]] void NotFinite(int a, int b, const std::string& path) {
  throw FileError(path, "cannot export the terrain: face (" + std::to_string(a) + ", " + std::to_string(b) +
                            ") has a coordinate that is not a finite number");
}
}  // namespace

std::string TerrainJmsText(const ELandScape& landscape, std::string_view separator, const std::string& path,
                           const GroundLayers& layers) {
  const int n = BuiltGridSize(landscape, path);
  // Each face has two triangles of three vertices, so n = 64 gives 24576 vertices.
  const int32_t vertexCount = 6 * n * n;
  JmsText jms(separator, static_cast<std::size_t>(vertexCount) * 80);
  if (layers.empty()) {
    jms.Header(vertexCount);
  } else {
    std::vector<JmsMaterial> materials;
    for (std::string& name : GroundMaterialNames(layers)) materials.push_back({std::move(name), "<none>"});
    jms.Header(vertexCount, materials);
  }
  for (int a = 1; a <= n; ++a) {
    for (int b = 1; b <= n; ++b) {
      // The face's vertices are what GetX .. GetV answer for slots 1 to 6.
      for (const LitVertex& v : landscape.Mesh().Face(a, b).Vert) {
        // V is passed before U, as the JMS texture lines expect.
        if (!AllFinite({v.x, v.y, v.z, v.tv, v.tu})) NotFinite(a, b, path);
        jms.Vertex(v.x, v.y, v.z, v.tv, v.tu);
      }
    }
  }
  if (layers.empty()) {
    // Without layers only the count is given: vertexCount / 3, which is 2 * n * n triangles.
    jms.Triangles(vertexCount / 3);
  } else {
    jms.Triangles(TriangleMaterials(layers, n));
  }
  return jms.Take();
}

std::string TerrainTriangleListText(const ELandScape& landscape, const std::string& path) {
  const int n = BuiltGridSize(landscape, path);
  std::string out;
  // Estimates about 80 characters per face line.
  out.reserve(static_cast<std::size_t>(n) * n * 80);
  for (int a = 1; a <= n; ++a) {
    for (int b = 1; b <= n; ++b) {
      // Only slots 1 to 3, the face's first triangle, are listed.
      for (int s = 1; s <= 3; ++s) {
        const auto slot = static_cast<float>(s);
        if (!AllFinite(
                {landscape.GetX(a, b, slot), landscape.GetY(a, b, slot), landscape.GetZ(a, b, slot)})) {
          NotFinite(a, b, path);
        }
        // Commas join the slots, so each line reads "x1,y1,z1,x2,y2,z2,x3,y3,z3" and ends in CRLF.
        if (s > 1) out += ',';
        AppendNumStr(out, landscape.GetX(a, b, slot), NumForm::PlainDecimal);
        out += ',';
        AppendNumStr(out, landscape.GetY(a, b, slot), NumForm::PlainDecimal);
        out += ',';
        AppendNumStr(out, landscape.GetZ(a, b, slot), NumForm::PlainDecimal);
      }
      out += "\r\n";
    }
  }
  return out;
}

void ExportTerrainJms(const ELandScape& landscape, std::string_view separator, const std::string& path,
                      const GroundLayers& layers) {
  WriteFileAtomically(path, TerrainJmsText(landscape, separator, path, layers));
}

void ExportTerrainTriangles(const ELandScape& landscape, const std::string& path) {
  WriteFileAtomically(path, TerrainTriangleListText(landscape, path));
}
