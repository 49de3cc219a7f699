// A triangulation of some of the corners of a square grid: the connectivity the clean ground is
// built on. Vertices sit on grid corners (integer i, j), so orientation and in-circle tests are
// exact in integers: no tolerance, no special cases for near-collinear points. It starts as the
// grid's outline in two triangles and grows by inserting corners, keeping the Delaunay property
// in the plane (edges the caller flips itself excepted).
//
// Triangles run counter-clockwise in (i, j). Edge k of a triangle goes from v[k] to v[k + 1 mod 3]
// and n[k] is the triangle across it, -1 on the grid's border.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct TinVertex {
  int32_t i = 0, j = 0;
  double z = 0;
};

struct TinTriangle {
  std::array<int32_t, 3> v{};
  std::array<int32_t, 3> n{-1, -1, -1};
};

class GroundTin {
 public:
  // The grid of `corners` × `corners` (at least 2) as two triangles; the corners' heights from
  // `heightAt(i, j)`.
  template <typename HeightAt>
  GroundTin(int corners, HeightAt heightAt) : corners_(corners) {
    vertexAt_.assign(static_cast<std::size_t>(corners) * corners, -1);
    const int last = corners - 1;
    for (auto [i, j] : {std::pair{0, 0}, {last, 0}, {last, last}, {0, last}}) AddVertex(i, j, heightAt(i, j));
    Start();
  }

  int Corners() const { return corners_; }
  const std::vector<TinVertex>& Vertices() const { return vertices_; }
  const std::vector<TinTriangle>& Triangles() const { return triangles_; }
  TinVertex& Vertex(int32_t v) { return vertices_[v]; }
  // The vertex at corner (i, j), -1 when the corner is not one.
  int32_t VertexAt(int i, int j) const { return vertexAt_[static_cast<std::size_t>(i) * corners_ + j]; }

  // Inserts corner (i, j) (not a vertex yet) with height z, `near` a triangle at or near it, and
  // restores the Delaunay property around it. Appends every triangle made or changed to `changed`.
  int32_t Insert(int i, int j, double z, int32_t near, std::vector<int32_t>& changed);

  // Turns the diagonal of the two triangles at edge k of t: afterwards t and its neighbour hold
  // the other diagonal. Only for a strictly convex pair (see CanFlip).
  void Flip(int32_t t, int k);
  bool CanFlip(int32_t t, int k) const;

  // The triangles around vertex v, in counter-clockwise order.
  std::vector<int32_t> Star(int32_t v) const;

  // Twice the signed area of the corners a, b, c in the grid plane: above 0 counter-clockwise.
  static int64_t Orient(const TinVertex& a, const TinVertex& b, const TinVertex& c);
  static int64_t Orient(const TinVertex& a, const TinVertex& b, int32_t i, int32_t j);

 private:
  void AddVertex(int i, int j, double z);
  void Start();
  int32_t Locate(int i, int j, int32_t near) const;
  void SplitTriangle(int32_t t, int32_t p, std::vector<int32_t>& changed);
  void SplitEdge(int32_t t, int k, int32_t p, std::vector<int32_t>& changed);
  void Legalize(std::vector<int32_t>& pending, std::vector<int32_t>& changed);
  void ReplaceNeighbour(int32_t t, int32_t before, int32_t after);

  int corners_;
  std::vector<TinVertex> vertices_;
  std::vector<TinTriangle> triangles_;
  std::vector<int32_t> vertexAt_;    // per grid corner
  std::vector<int32_t> triangleOf_;  // per vertex, one triangle that has it
};
