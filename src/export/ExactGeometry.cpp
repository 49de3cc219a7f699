#include "export/ExactGeometry.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Polygon_mesh_processing/orientation.h>
#include <CGAL/Polygon_mesh_processing/self_intersections.h>
#include <CGAL/Polygon_mesh_processing/shape_predicates.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/intersections.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/Progress.h"

namespace {
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point = Kernel::Point_3;

Point P(const LevelPoint& p) { return {p.x, p.y, p.z}; }

struct Exact {
  std::array<Point, 3> p;
  explicit Exact(const TriangleCorners& c) : p{P(c[0]), P(c[1]), P(c[2])} {}
  Kernel::Triangle_3 Triangle() const { return {p[0], p[1], p[2]}; }
  // The edge across from corner k.
  Kernel::Segment_3 Opposite(int k) const { return {p[(k + 1) % 3], p[(k + 2) % 3]}; }
  // Whether o's corners, other than those it shares with this triangle, lie in its plane. Shared
  // corners lie there by definition, and asking would fall back on slow exact arithmetic.
  bool InPlane(const Exact& o, const std::array<int, 3>& sharedWith) const {
    for (int j = 0; j < 3; ++j) {
      if (sharedWith[0] == j || sharedWith[1] == j || sharedWith[2] == j) continue;
      if (CGAL::orientation(p[0], p[1], p[2], o.p[j]) != CGAL::COPLANAR) return false;
    }
    return true;
  }
};

// Whether the corners lie on one line. Most triangles are plainly not: their normal, reckoned
// in double precision, is far longer than its rounding error; the rest are asked exactly.
bool Collinear(const TriangleCorners& c) {
  const double ux = double(c[1].x) - c[0].x, uy = double(c[1].y) - c[0].y, uz = double(c[1].z) - c[0].z;
  const double vx = double(c[2].x) - c[0].x, vy = double(c[2].y) - c[0].y, vz = double(c[2].z) - c[0].z;
  const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  const double scale =
      (std::abs(ux) + std::abs(uy) + std::abs(uz)) * (std::abs(vx) + std::abs(vy) + std::abs(vz));
  if (std::max({std::abs(nx), std::abs(ny), std::abs(nz)}) > 1e-12 * scale) return false;
  return CGAL::collinear(P(c[0]), P(c[1]), P(c[2]));
}

// Whether two triangles in one plane cover some of the same area. Seen along an axis the plane
// does not contain, where the two-dimensional tests have fast exact filters: their insides are
// apart exactly when the line of an edge of either has the other wholly on its outer side or on
// it (two convex shapes are apart along one of their edges' lines).
bool ExactOverlap(const Exact& a, const Exact& b) {
  using Point2 = Kernel::Point_2;
  auto along = [](int axis, const Point& p) {
    return axis == 0 ? Point2(p.y(), p.z()) : axis == 1 ? Point2(p.z(), p.x()) : Point2(p.x(), p.y());
  };
  int axis = 0;
  while (axis < 2 && CGAL::collinear(along(axis, a.p[0]), along(axis, a.p[1]), along(axis, a.p[2]))) ++axis;
  std::array<Point2, 3> p, q;
  for (int k = 0; k < 3; ++k) p[k] = along(axis, a.p[k]), q[k] = along(axis, b.p[k]);
  auto apart = [](const std::array<Point2, 3>& edges, const std::array<Point2, 3>& other) {
    const CGAL::Orientation inside = CGAL::orientation(edges[0], edges[1], edges[2]);
    for (int k = 0; k < 3; ++k) {
      const Point2& e0 = edges[k];
      const Point2& e1 = edges[(k + 1) % 3];
      bool outside = true;
      for (const Point2& r : other) {
        // A shared corner lies on the line; asking would fall back on slow exact arithmetic.
        outside = outside && (r == e0 || r == e1 || CGAL::orientation(e0, e1, r) != inside);
      }
      if (outside) return true;
    }
    return false;
  };
  return !apart(p, q) && !apart(q, p);
}
// Whether two triangles in one plane plainly keep apart: the same test as ExactOverlap's in
// double precision, an edge's line counting as apart only with a margin far beyond rounding. A
// coplanar neighbour of a fan or a quad is mostly settled so.
bool PlainlyApartInPlane(const TriangleCorners& a, const TriangleCorners& b) {
  const double ux = double(a[1].x) - a[0].x, uy = double(a[1].y) - a[0].y, uz = double(a[1].z) - a[0].z;
  const double vx = double(a[2].x) - a[0].x, vy = double(a[2].y) - a[0].y, vz = double(a[2].z) - a[0].z;
  const double n[3] = {std::abs(uy * vz - uz * vy), std::abs(uz * vx - ux * vz), std::abs(ux * vy - uy * vx)};
  const int axis = n[0] >= n[1] && n[0] >= n[2] ? 0 : n[1] >= n[2] ? 1 : 2;
  using Flat = std::array<double, 2>;
  auto along = [&](const LevelPoint& p) {
    return axis == 0 ? Flat{p.y, p.z} : axis == 1 ? Flat{p.z, p.x} : Flat{p.x, p.y};
  };
  // Twice the signed area of p q r, and a bound well beyond its rounding error.
  auto side = [](const Flat& p, const Flat& q, const Flat& r, double& margin) {
    const double ax = q[0] - p[0], ay = q[1] - p[1], bx = r[0] - p[0], by = r[1] - p[1];
    margin = 1e-9 * (std::abs(ax) + std::abs(ay)) * (std::abs(bx) + std::abs(by));
    return ax * by - ay * bx;
  };
  auto apart = [&](const TriangleCorners& edges, const TriangleCorners& other) {
    double margin = 0;
    const double inside = side(along(edges[0]), along(edges[1]), along(edges[2]), margin);
    if (std::abs(inside) <= margin) return false;
    for (int k = 0; k < 3; ++k) {
      const LevelPoint& e0 = edges[k];
      const LevelPoint& e1 = edges[(k + 1) % 3];
      bool outside = true;
      for (const LevelPoint& r : other) {
        if (r == e0 || r == e1) continue;
        const double s = side(along(e0), along(e1), along(r), margin);
        outside = outside && (inside > 0 ? s < -margin : s > margin);
      }
      if (outside) return true;
    }
    return false;
  };
  return apart(a, b) || apart(b, a);
}

// Whether b's corners other than the shared ones lie plainly on one side of a's plane, reckoned in
// double precision with a margin far beyond its rounding error: then b meets a's plane only at
// what they share, and the two meet nowhere else. Most pairs a level holds are settled so.
bool PlainlyApart(const TriangleCorners& a, const TriangleCorners& b, const std::array<int, 3>& sharedWith) {
  const double ux = double(a[1].x) - a[0].x, uy = double(a[1].y) - a[0].y, uz = double(a[1].z) - a[0].z;
  const double vx = double(a[2].x) - a[0].x, vy = double(a[2].y) - a[0].y, vz = double(a[2].z) - a[0].z;
  const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  const double normal = std::abs(nx) + std::abs(ny) + std::abs(nz);
  int above = 0, below = 0, asked = 0;
  for (int j = 0; j < 3; ++j) {
    if (sharedWith[0] == j || sharedWith[1] == j || sharedWith[2] == j) continue;
    const double dx = double(b[j].x) - a[0].x, dy = double(b[j].y) - a[0].y, dz = double(b[j].z) - a[0].z;
    const double side = nx * dx + ny * dy + nz * dz;
    const double margin = 1e-9 * normal * (std::abs(dx) + std::abs(dy) + std::abs(dz));
    above += side > margin;
    below += side < -margin;
    ++asked;
  }
  return asked > 0 && (above == asked || below == asked);
}
}  // namespace

FaceContact ContactOf(const TriangleCorners& a, const TriangleCorners& b) {
  // Which corner of b each corner of a is, -1 for none, and the other way.
  std::array<int, 3> sharedWith{-1, -1, -1}, sharedBy{-1, -1, -1};
  int shared = 0;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (a[i] == b[j]) sharedWith[i] = j, sharedBy[j] = i;
    }
    shared += sharedWith[i] >= 0;
  }
  if (PlainlyApart(a, b, sharedWith) || PlainlyApart(b, a, sharedBy)) return FaceContact::None;
  if (Collinear(a) || Collinear(b)) return FaceContact::None;
  const Exact ea(a), eb(b);
  if (ea.InPlane(eb, sharedWith)) {
    return !PlainlyApartInPlane(a, b) && ExactOverlap(ea, eb) ? FaceContact::Overlap : FaceContact::None;
  }
  switch (shared) {
    case 0:
      return CGAL::do_intersect(ea.Triangle(), eb.Triangle()) ? FaceContact::Cross : FaceContact::None;
    case 1: {
      // Beyond the shared corner they meet only where an opposite edge meets the other face.
      const int i = sharedWith[0] >= 0 ? 0 : sharedWith[1] >= 0 ? 1 : 2;
      const int j = sharedWith[i];
      return CGAL::do_intersect(ea.Opposite(i), eb.Triangle()) ||
                     CGAL::do_intersect(eb.Opposite(j), ea.Triangle())
                 ? FaceContact::Cross
                 : FaceContact::None;
    }
    default:
      return FaceContact::None;  // in different planes, they meet along the shared edge only
  }
}

namespace {
using Mesh = CGAL::Surface_mesh<Point>;
using Face = Mesh::Face_index;
namespace PMP = CGAL::Polygon_mesh_processing;

struct Built {
  Mesh mesh;
  Mesh::Property_map<Face, int64_t> origin;
  bool surface = true;  // every face found its place
};

Built ToMesh(const IndexedMesh& in) {
  Built b;
  b.origin = b.mesh.add_property_map<Face, int64_t>("f:origin", -1).first;
  std::vector<Mesh::Vertex_index> vertices;
  vertices.reserve(in.points.size());
  for (const LevelPoint& p : in.points) vertices.push_back(b.mesh.add_vertex(P(p)));
  for (std::size_t t = 0; t < in.triangles.size(); ++t) {
    const auto& c = in.triangles[t];
    const Face f = b.mesh.add_face(vertices[c[0]], vertices[c[1]], vertices[c[2]]);
    if (f == Mesh::null_face()) {
      b.surface = false;
      continue;
    }
    b.origin[f] = in.origin[t];
  }
  return b;
}

// Appends `from`'s faces to `to`, each with its origin; points are rounded to single precision.
void Append(const Mesh& from, IndexedMesh& to, bool reversed) {
  auto origin = from.property_map<Face, int64_t>("f:origin").first;
  std::vector<int32_t> number(from.number_of_vertices() + from.number_of_removed_vertices(), -1);
  for (const auto v : from.vertices()) {
    const Point& p = from.point(v);
    number[v] = static_cast<int32_t>(to.points.size());
    to.points.push_back({static_cast<float>(p.x()), static_cast<float>(p.y()), static_cast<float>(p.z())});
  }
  for (const Face f : from.faces()) {
    std::array<int32_t, 3> c{};
    int k = 0;
    for (const auto v : CGAL::vertices_around_face(from.halfedge(f), from)) c[k++] = number[v];
    if (reversed) std::swap(c[1], c[2]);
    const LevelPoint &p0 = to.points[c[0]], &p1 = to.points[c[1]], &p2 = to.points[c[2]];
    if (p0 == p1 || p1 == p2 || p2 == p0 || Collinear({p0, p1, p2})) continue;
    to.triangles.push_back(c);
    to.origin.push_back(origin[f]);
  }
}

// Follows the pieces cut from each face, and answers the progress and cancel of the long steps.
struct CarveVisitor : PMP::Corefinement::Default_visitor<Mesh> {
  struct State {
    Progress* progress = nullptr;
    int64_t splitting = -1;
  };
  State* state;
  explicit CarveVisitor(State& s) : state(&s) {}

  static Mesh::Property_map<Face, int64_t> Origin(const Mesh& m) {
    return m.property_map<Face, int64_t>("f:origin").first;
  }
  void before_subface_creations(Face f, Mesh& m) { state->splitting = Origin(m)[f]; }
  void after_subface_created(Face f, Mesh& m) { Origin(m)[f] = state->splitting; }
  void after_face_copy(Face from, const Mesh& source, Face to, Mesh& target) {
    Origin(target)[to] = Origin(source)[from];
  }
  void progress_filtering_intersections(double) const { state->progress->StopIfCancelled(); }
  void triangulating_faces_step() const { state->progress->StopIfCancelled(); }
  void edge_face_intersections_step() const { state->progress->StopIfCancelled(); }
};
}  // namespace

std::string SolidFault(const IndexedMesh& solid) {
  Built b = ToMesh(solid);
  if (!b.surface)
    return "its faces do not join into one surface: an edge has more than two faces, or neighbours face "
           "opposite ways";
  if (!CGAL::is_closed(b.mesh)) return "it is open: some edges have a face on one side only";
  for (const Face f : b.mesh.faces()) {
    if (PMP::is_degenerate_triangle_face(f, b.mesh)) return "it has faces without area";
  }
  if (PMP::does_self_intersect(b.mesh)) return "its faces cross each other";
  if (!PMP::does_bound_a_volume(b.mesh)) return "its faces point into it rather than out of it";
  return {};
}

SolidUnion UniteSolids(const std::vector<IndexedMesh>& solids, Progress& progress) {
  // Solids whose boxes meet are one group.
  std::vector<CGAL::Bbox_3> boxes;
  for (const IndexedMesh& s : solids) {
    CGAL::Bbox_3 box;
    for (const LevelPoint& p : s.points) box += P(p).bbox();
    boxes.push_back(box);
  }
  std::vector<std::size_t> group(solids.size());
  for (std::size_t i = 0; i < solids.size(); ++i) group[i] = i;
  std::function<std::size_t(std::size_t)> root = [&](std::size_t i) {
    return group[i] == i ? i : group[i] = root(group[i]);
  };
  for (std::size_t i = 0; i < solids.size(); ++i) {
    for (std::size_t j = i + 1; j < solids.size(); ++j) {
      if (CGAL::do_overlap(boxes[i], boxes[j])) group[root(j)] = root(i);
    }
  }
  std::vector<std::vector<std::size_t>> members(solids.size());
  for (std::size_t i = 0; i < solids.size(); ++i) members[root(i)].push_back(i);

  SolidUnion result;
  CarveVisitor::State state{&progress};
  std::size_t done = 0;
  for (const std::vector<std::size_t>& m : members) {
    if (m.empty()) continue;
    progress.StopIfCancelled();
    Built whole = ToMesh(solids[m.front()]);
    bool united = true;
    for (std::size_t k = 1; k < m.size() && united; ++k) {
      Built next = ToMesh(solids[m[k]]);
      CarveVisitor visitor(state);
      united = PMP::corefine_and_compute_union(whole.mesh, next.mesh, whole.mesh,
                                               CGAL::parameters::visitor(visitor));
    }
    if (united) {
      Append(whole.mesh, result.mesh, false);
    } else {
      result.failed.push_back(m);
    }
    done += m.size();
    progress.SetFraction(double(done) / solids.size());
  }
  return result;
}

bool CarveSolids(const IndexedMesh& space, const IndexedMesh& solids, Progress& progress,
                 IndexedMesh& result) {
  Built air = ToMesh(space);
  Built cut = ToMesh(solids);
  if (!air.surface || !cut.surface) return false;
  // The space as a solid of its own: its faces turned to point out of it.
  PMP::reverse_face_orientations(air.mesh);
  CarveVisitor::State state{&progress};
  CarveVisitor visitor(state);
  if (!PMP::corefine_and_compute_difference(air.mesh, cut.mesh, air.mesh, CGAL::parameters::visitor(visitor)))
    return false;
  result = {};
  Append(air.mesh, result, true);
  return true;
}
