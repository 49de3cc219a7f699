/*
 * Turns a built level mesh into JMS text and writes it. LevelJmsText refuses a mesh with missing
 * models, then numbers the file's vertices. A corner whose shared number is non-negative is
 * written once and reused by later corners with that number; any other corner is written as its
 * own vertex. Vertices are passed to JmsText after the header, which needs their count, and then
 * the triangles with their materials and corner numbers. ExportLevelJms builds the checked mesh
 * and hands the whole text to WriteFileAtomically.
 */
#include "export/LevelExport.h"

#include <array>

#include "export/LevelJoin.h"
#include "platform/AtomicFile.h"
#include "platform/FileError.h"

std::string LevelJmsText(const LevelMesh& mesh, std::string_view separator, const std::string& path) {
  if (!mesh.missingModels.empty()) {
    const int k = mesh.missingModels.front();
    // The name is read at k - 1, so the numbers in missingModels count from 1; `at` throws if k is
    // out of range.
    throw FileError(
        path, "cannot export the level with its objects: the model of object " + std::to_string(k) + " (" +
                  mesh.objectNames.at(k - 1) +
                  ") could not be loaded; fix or replace the model file, or export without objects");
  }
  // The file's vertices: each corner of its own, each shared one the first time it is met.
  struct FileVertex {
    const LevelCorner* corner;
    bool object;
  };
  std::vector<FileVertex> vertices;
  vertices.reserve(3 * mesh.triangles.size());
  // Maps a shared number to its file vertex, or -1 until it is met. It grows on demand, so shared
  // numbers need not run without gaps.
  std::vector<int32_t> fileVertexOfShared;
  std::vector<std::array<int32_t, 3>> cornersOfTriangle(mesh.triangles.size());
  std::vector<int32_t> materials(mesh.triangles.size());
  // Only a size estimate passed to JmsText: 1024 bytes, plus 32 per triangle, plus 100 or 120 per
  // vertex. Example: 10 ground triangles with 30 distinct corners give 1024 + 320 + 3000 = 4344.
  std::size_t expectedBytes = 1024 + 32 * mesh.triangles.size();
  for (std::size_t i = 0; i < mesh.triangles.size(); ++i) {
    const LevelTriangle& t = mesh.triangles[i];
    for (int k = 0; k < 3; ++k) {
      const LevelCorner& c = t.corners[k];
      int32_t* known = nullptr;
      if (c.shared >= 0) {
        if (static_cast<std::size_t>(c.shared) >= fileVertexOfShared.size())
          fileVertexOfShared.resize(c.shared + 1, -1);
        known = &fileVertexOfShared[c.shared];
        if (*known >= 0) {
          cornersOfTriangle[i][k] = *known;
          continue;
        }
      }
      cornersOfTriangle[i][k] = static_cast<int32_t>(vertices.size());
      if (known) *known = cornersOfTriangle[i][k];
      vertices.push_back({&c, t.part == LevelPart::Object});
      // Object vertices carry longer texture values than the ground's and the sky's.
      expectedBytes += t.part == LevelPart::Object ? 120 : 100;
    }
    materials[i] = t.material;
  }
  JmsText jms(separator, expectedBytes);
  jms.Header(static_cast<int32_t>(vertices.size()), mesh.materials);
  for (const auto& [c, object] : vertices) {
    // Vertex takes the scene's axes (y up) and writes x, z, y: the file's x, y, z here.
    if (object) {
      jms.Vertex(c->position.x, c->position.z, c->position.y, c->normal, c->first, c->second);
    } else {
      // Ground and sky corners have second narrowed to float; object corners pass it as it is.
      jms.Vertex(c->position.x, c->position.z, c->position.y, c->normal, c->first,
                 static_cast<float>(c->second));
    }
  }
  jms.Triangles(materials, cornersOfTriangle);
  return jms.Take();
}

void ExportLevelJms(const ELandScape& landscape, const GroundLayers& ground,
                    const std::vector<std::unique_ptr<EObject>>& objects, const LevelOptions& options,
                    std::string_view separator, const std::string& path) {
  WriteFileAtomically(
      path, LevelJmsText(BuildCheckedLevelMesh(landscape, ground, objects, options, path), separator, path));
}
