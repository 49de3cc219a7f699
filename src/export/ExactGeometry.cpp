#include "export/ExactGeometry.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/intersections.h>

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
  bool InPlaneOf(const Exact& o) const {
    for (const Point& q : p) {
      if (CGAL::orientation(o.p[0], o.p[1], o.p[2], q) != CGAL::COPLANAR) return false;
    }
    return true;
  }
};
}  // namespace

FaceContact ContactOf(const TriangleCorners& a, const TriangleCorners& b) {
  const Exact ea(a), eb(b);
  if (CGAL::collinear(ea.p[0], ea.p[1], ea.p[2]) || CGAL::collinear(eb.p[0], eb.p[1], eb.p[2]))
    return FaceContact::None;
  // Which corner of b each corner of a is, -1 for none.
  std::array<int, 3> sharedWith{-1, -1, -1};
  int shared = 0;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (a[i] == b[j]) sharedWith[i] = j;
    }
    shared += sharedWith[i] >= 0;
  }
  const bool coplanar = eb.InPlaneOf(ea);
  const FaceContact met = coplanar ? FaceContact::Overlap : FaceContact::Cross;
  switch (shared) {
    case 0:
      return CGAL::do_intersect(ea.Triangle(), eb.Triangle()) ? met : FaceContact::None;
    case 1: {
      // Beyond the shared corner they meet only where an opposite edge meets the other face.
      const int i = sharedWith[0] >= 0 ? 0 : sharedWith[1] >= 0 ? 1 : 2;
      const int j = sharedWith[i];
      return CGAL::do_intersect(ea.Opposite(i), eb.Triangle()) ||
                     CGAL::do_intersect(eb.Opposite(j), ea.Triangle())
                 ? met
                 : FaceContact::None;
    }
    case 2: {
      // Along the shared edge only, unless both lie in one plane on the same side of it.
      if (!coplanar) return FaceContact::None;
      const int i = sharedWith[0] < 0 ? 0 : sharedWith[1] < 0 ? 1 : 2;
      int j = 0;
      while (j == sharedWith[0] || j == sharedWith[1] || j == sharedWith[2]) ++j;
      const Point& e0 = ea.p[(i + 1) % 3];
      const Point& e1 = ea.p[(i + 2) % 3];
      return CGAL::coplanar_orientation(e0, e1, ea.p[i], eb.p[j]) == CGAL::POSITIVE ? FaceContact::Overlap
                                                                                    : FaceContact::None;
    }
    default:
      return FaceContact::Overlap;  // the same three corners
  }
}
