// A textured triangle mesh in the editor's model space (y up) and its model file text.
#pragma once

#include <string>
#include <vector>

struct MeshVertex {
  double x, y, z;  // y is up
  double u, v;     // v = 0 at the top of the texture picture
};

struct Direction {
  double x, y, z;
};

struct MeshTriangle {
  MeshVertex corner[3];
  int texture;  // 1-based, in the order of Mesh::textures
};

struct Mesh {
  std::string name;
  std::vector<std::string> textures;  // stored paths, "\models\crate.bmp"
  std::vector<MeshTriangle> triangles;

  // Triangles are stored counter-clockwise as seen from the side `outside` points to, in the
  // model file's right-handed frame (x, depth, up): the order the level export and the model
  // compiler read as the face's front, and the one models converted from other formats have.
  void Triangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, Direction outside,
                int texture);
  // Two triangles over a quad given corner by corner around its edge.
  void Quad(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const MeshVertex& d,
            Direction outside, int texture);
};

// The model file: the name record, one texture record per texture, then the triangles. Each
// triangle vertex is written x, depth, up and each texture pair v, u, the order model files use.
std::string ModelFileText(const Mesh& mesh);
