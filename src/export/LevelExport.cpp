#include "export/LevelExport.h"

#include "platform/AtomicFile.h"
#include "platform/FileError.h"

std::string LevelJmsText(const LevelMesh& mesh, std::string_view separator, const std::string& path) {
  if (!mesh.missingModels.empty()) {
    const int k = mesh.missingModels.front();
    throw FileError(
        path, "cannot export the level with its objects: the model of object " + std::to_string(k) + " (" +
                  mesh.objectNames.at(k - 1) +
                  ") could not be loaded; fix or replace the model file, or export without objects");
  }
  const auto vertexCount = static_cast<int32_t>(3 * mesh.triangles.size());
  // Object vertices carry longer texture values than the ground's and the sky's.
  std::size_t expectedBytes = 1024;
  for (const LevelTriangle& t : mesh.triangles) expectedBytes += t.part == LevelPart::Object ? 360 : 300;
  JmsText jms(separator, expectedBytes);
  jms.Header(vertexCount, mesh.materials);
  std::vector<int32_t> materials;
  materials.reserve(mesh.triangles.size());
  for (const LevelTriangle& t : mesh.triangles) {
    for (const LevelCorner& c : t.corners) {
      // Vertex takes the scene's axes (y up) and writes x, z, y: the file's x, y, z here.
      if (t.part == LevelPart::Object) {
        jms.Vertex(c.position.x, c.position.z, c.position.y, c.normal, c.first, c.second);
      } else {
        jms.Vertex(c.position.x, c.position.z, c.position.y, c.normal, c.first, static_cast<float>(c.second));
      }
    }
    materials.push_back(t.material);
  }
  jms.Triangles(materials);
  return jms.Take();
}

void ExportLevelJms(const ELandScape& landscape, const GroundLayers& ground,
                    const std::vector<std::unique_ptr<EObject>>& objects, const LevelOptions& options,
                    std::string_view separator, const std::string& path) {
  WriteFileAtomically(
      path, LevelJmsText(BuildLevelMesh(landscape, ground, objects, options, path), separator, path));
}
