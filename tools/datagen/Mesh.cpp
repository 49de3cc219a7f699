/*
 * Collects a model's triangles and writes them out as text records. Triangle works out which way a
 * face turns from its corners, in the file's frame where y and z trade places, and orders the
 * corners so the face turns towards `outside`. ModelFileText writes a name record "A", one "M"
 * record per texture, and one "T" record per triangle, in that order.
 */
#include "datagen/Mesh.h"

#include "platform/ItemWriter.h"

void Mesh::Triangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, Direction outside,
                    int texture) {
  // The normal (b - a) x (c - a) in the file's frame, where the model's y and z trade places.
  const double ux = b.x - a.x, uy = b.z - a.z, uz = b.y - a.y;
  const double vx = c.x - a.x, vy = c.z - a.z, vz = c.y - a.y;
  const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  // The dot product uses the outside direction in the same swapped frame. When it is negative, b
  // and c trade places; zero keeps the given order.
  if (nx * outside.x + ny * outside.z + nz * outside.y >= 0)
    triangles.push_back({{a, b, c}, texture});
  else
    triangles.push_back({{a, c, b}, texture});
}

void Mesh::Quad(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const MeshVertex& d,
                Direction outside, int texture) {
  // The quad is split along the diagonal a–c, and each half is oriented on its own.
  Triangle(a, b, c, outside, texture);
  Triangle(a, c, d, outside, texture);
}

std::string ModelFileText(const Mesh& mesh) {
  ItemWriter out;
  out.Text("A").Text(mesh.name).EndRecord();
  for (const std::string& texture : mesh.textures) out.Text("M").Text(texture).EndRecord();
  for (const MeshTriangle& t : mesh.triangles) {
    out.Text("T");
    // Positions are written as x, z, y, matching the frame of the normal test.
    for (const MeshVertex& v : t.corner) out.Number(float(v.x)).Number(float(v.z)).Number(float(v.y));
    // Texture coordinates are written with v before u.
    for (const MeshVertex& v : t.corner) out.Number(float(v.v)).Number(float(v.u));
    // The texture index is written as a number, after the six coordinates.
    out.Number(float(t.texture)).EndRecord();
  }
  return out.Contents();
}
