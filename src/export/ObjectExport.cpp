/*
 * Turns one placed object into JMS text, one vertex record per triangle corner in triangle order,
 * and writes it atomically. Placeholders and non-finite numbers raise a FileError before any text
 * is written.
 */
#include "export/ObjectExport.h"

#include "export/JmsText.h"
#include "objects/EObject.h"
#include "platform/AtomicFile.h"
#include "platform/FileError.h"

std::string ObjectJmsText(const EObject& object, std::string_view separator, const std::string& path) {
  if (object.IsPlaceholder()) {
    throw FileError(path,
                    "cannot export " + object.Name() + ": its model \"" + object.ModelPath() +
                        "\" could not be loaded; fix or replace the model file and open the project again");
  }
  const int32_t triangles = object.NumTris();
  // Reserves about 100 characters per vertex record plus 1024 for the header and the triangle
  // list.
  JmsText jms(separator, 1024 + static_cast<std::size_t>(triangles) * 3 * 100);
  jms.Header(object.NumVertices());
  for (int32_t tri = 1; tri <= triangles; ++tri) {
    for (int vertex = 1; vertex <= 3; ++vertex) {
      // The Get accessors take the vertex slot, 1 to 3, as a float.
      const auto v = static_cast<float>(vertex);
      const float first = object.GetV(tri, v) + 1.0f;
      // The additions run left to right in double with rounding at each step, so folding them into
      // a single constant could change the last digits.
      const double second = static_cast<double>(object.GetU(tri, v)) + 0.25 + 0.25 + 0.25 + 0.248;
      // Both texture values are checked after their offsets, together with the world position.
      if (!AllFinite({object.GetX(tri, v), object.GetY(tri, v), object.GetZ(tri, v), first, second})) {
        throw FileError(path, "cannot export " + object.Name() + " (\"" + object.ModelPath() +
                                  "\"): triangle " + std::to_string(tri) +
                                  " has a coordinate that is not a finite number where the object is placed; "
                                  "check the model's numbers or move the object nearer the terrain");
      }
      jms.Vertex(object.GetX(tri, v), object.GetY(tri, v), object.GetZ(tri, v), first, second);
    }
  }
  jms.Triangles(triangles);
  return jms.Take();
}

void ExportObjectJms(const EObject& object, std::string_view separator, const std::string& path) {
  WriteFileAtomically(path, ObjectJmsText(object, separator, path));
}
