/*
 * Keeps a Delaunay triangulation of grid corners as flat arrays of triangles with neighbour links,
 * and grows it one corner at a time. Insert walks from a nearby triangle to the one that holds the
 * corner. It then splits that triangle into three, or splits the edge the corner lies on into two
 * triangles on each side, and hands the new triangles to Legalize. Legalize flips edges until
 * every one passes the exact in-circle test. Each split and flip rewires the links on both sides
 * and resets triangleOf_ for the corners it touches, and Star depends on that to find a vertex's
 * triangles.
 */
#include "export/GroundTin.h"

#include <stdexcept>

namespace {
// Next and After step a corner index forward and back round a triangle: 0, 1, 2, then back to 0.
int Next(int k) { return k == 2 ? 0 : k + 1; }
int After(int k) { return k == 0 ? 2 : k - 1; }

// Gives the position of vertex v among t's corners, and throws std::logic_error when v is not one
// of them.
int IndexOf(const TinTriangle& t, int32_t v) {
  for (int k = 0; k < 3; ++k) {
    if (t.v[k] == v) return k;
  }
  throw std::logic_error("ground triangulation: a triangle lost its vertex");
}

// Above 0 when d lies inside the circle through the counter-clockwise corners a, b, c. Grid
// coordinates keep every product exact in 128 bits.
int InCircle(const TinVertex& a, const TinVertex& b, const TinVertex& c, const TinVertex& d) {
  const __int128 adx = a.i - d.i, ady = a.j - d.j, bdx = b.i - d.i, bdy = b.j - d.j, cdx = c.i - d.i,
                 cdy = c.j - d.j;
  const __int128 det = (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) -
                       (bdx * bdx + bdy * bdy) * (adx * cdy - cdx * ady) +
                       (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
  // Only the sign is returned. Zero means d lies on the circle, which Legalize treats as legal, so
  // corners on a common circle cause no flip.
  return det > 0 ? 1 : det < 0 ? -1 : 0;
}
}  // namespace

int64_t GroundTin::Orient(const TinVertex& a, const TinVertex& b, int32_t i, int32_t j) {
  // Cross product of b - a and (i, j) - a, widened to 64 bits before multiplying. For a = (0, 0),
  // b = (4, 0) and the point (1, 2) it is 4·2 − 0·1 = 8, above 0 because the point lies left of
  // a→b.
  return int64_t(b.i - a.i) * (j - a.j) - int64_t(b.j - a.j) * (i - a.i);
}

int64_t GroundTin::Orient(const TinVertex& a, const TinVertex& b, const TinVertex& c) {
  return Orient(a, b, c.i, c.j);
}

void GroundTin::AddVertex(int i, int j, double z) {
  // Row-major index into the grid of corners. The new vertex's number is the vertex count, read
  // before the push.
  vertexAt_[static_cast<std::size_t>(i) * corners_ + j] = static_cast<int32_t>(vertices_.size());
  vertices_.push_back({i, j, z});
  // The vertex has no triangle yet; Start or the split that follows sets triangleOf_ for it.
  triangleOf_.push_back(-1);
}

void GroundTin::Start() {
  // The outline vertices 0 to 3 run counter-clockwise from (0, 0) and become triangles (0, 1, 2)
  // and (0, 2, 3). The two meet along edge 2 of the first (2→0) and edge 0 of the second (0→2);
  // every other edge is border (-1).
  triangles_ = {{{0, 1, 2}, {-1, -1, 1}}, {{0, 2, 3}, {0, -1, -1}}};
  triangleOf_ = {0, 0, 0, 1};
}

void GroundTin::ReplaceNeighbour(int32_t t, int32_t before, int32_t after) {
  // Border edges have no triangle to rewire. Only the first link equal to before is changed.
  if (t < 0) return;
  for (int32_t& n : triangles_[t].n) {
    if (n == before) {
      n = after;
      return;
    }
  }
}

int32_t GroundTin::Locate(int i, int j, int32_t near) const {
  // A negative or out-of-range hint falls back to triangle 0.
  int32_t t = near >= 0 && static_cast<std::size_t>(near) < triangles_.size() ? near : 0;
  // A walk that tries the edges in a changing order cannot circle forever, whatever flips made
  // the triangulation.
  uint32_t turn = static_cast<uint32_t>(i) * 7919u + static_cast<uint32_t>(j);
  // The step bound turns a walk that cannot end into an exception instead of a hang.
  for (std::size_t steps = 0; steps <= 4 * triangles_.size() + 16; ++steps) {
    const TinTriangle& tri = triangles_[t];
    // A linear congruential step, seeded from (i, j), picks which edge to try first in each
    // triangle.
    turn = turn * 1103515245u + 12345u;
    const int first = static_cast<int>((turn >> 16) % 3);
    int32_t across = -1;
    for (int q = 0; q < 3 && across < 0; ++q) {
      const int k = (first + q) % 3;
      // The corner lies strictly right of edge k, outside this triangle. A border edge leaves
      // across at -1, so the remaining edges are tried.
      if (Orient(vertices_[tri.v[k]], vertices_[tri.v[Next(k)]], i, j) < 0) across = tri.n[k];
    }
    // No edge has the corner strictly outside it, so the corner is inside t or on its outline.
    if (across < 0) return t;
    t = across;
  }
  throw std::logic_error("ground triangulation: corner (" + std::to_string(i) + ", " + std::to_string(j) +
                         ") not found");
}

int32_t GroundTin::Insert(int i, int j, double z, int32_t near, std::vector<int32_t>& changed) {
  const int32_t t = Locate(i, j, near);
  AddVertex(i, j, z);
  const auto p = static_cast<int32_t>(vertices_.size() - 1);
  const TinTriangle& tri = triangles_[t];
  for (int k = 0; k < 3; ++k) {
    // Orient zero means the corner lies on edge k, so that edge is split together with the
    // triangle across it.
    if (Orient(vertices_[tri.v[k]], vertices_[tri.v[Next(k)]], i, j) == 0) {
      SplitEdge(t, k, p, changed);
      return p;
    }
  }
  SplitTriangle(t, p, changed);
  return p;
}

void GroundTin::SplitTriangle(int32_t t, int32_t p, std::vector<int32_t>& changed) {
  // Copied because triangles_[t] is overwritten and push_back may reallocate.
  const TinTriangle old = triangles_[t];
  const int32_t a = old.v[0], b = old.v[1], c = old.v[2];
  const auto t1 = static_cast<int32_t>(triangles_.size()), t2 = t1 + 1;
  // Every new triangle lists p first, so the edge opposite p is edge 1, as Legalize expects. t
  // keeps a→b with its old neighbour; its edge p→a faces t2 and its edge b→p faces t1.
  triangles_[t] = {{p, a, b}, {t2, old.n[0], t1}};
  triangles_.push_back({{p, b, c}, {t, old.n[1], t2}});
  triangles_.push_back({{p, c, a}, {t1, old.n[2], t}});
  // old.n[0] still borders t. The neighbours across b→c and c→a now border t1 and t2.
  ReplaceNeighbour(old.n[1], t, t1);
  ReplaceNeighbour(old.n[2], t, t2);
  // Each corner is given a triangle that still holds it; c is no longer in t.
  triangleOf_[p] = triangleOf_[a] = triangleOf_[b] = t;
  triangleOf_[c] = t1;
  std::vector<int32_t> pending{t, t1, t2};
  Legalize(pending, changed);
}

void GroundTin::SplitEdge(int32_t t, int k, int32_t p, std::vector<int32_t>& changed) {
  const TinTriangle old = triangles_[t];
  // a→b is the edge that holds p and c is the corner across it. u is the triangle on the far side,
  // or -1 on the grid's border.
  const int32_t a = old.v[k], b = old.v[Next(k)], c = old.v[After(k)];
  const int32_t u = old.n[k];
  const auto t1 = static_cast<int32_t>(triangles_.size());
  // u1 is appended right after t1 and becomes the far half. On the border there is no far half, so
  // t and t1 keep -1 on that side.
  const int32_t u1 = u >= 0 ? t1 + 1 : -1;
  // t becomes p, b, c and t1 becomes p, c, a. Edge p→b faces u1 and edge a→p faces u, the two
  // halves of the old far triangle.
  triangles_[t] = {{p, b, c}, {u1, old.n[Next(k)], t1}};
  triangles_.push_back({{p, c, a}, {t, old.n[After(k)], u}});
  ReplaceNeighbour(old.n[After(k)], t, t1);
  triangleOf_[p] = triangleOf_[b] = triangleOf_[c] = t;
  triangleOf_[a] = t1;
  std::vector<int32_t> pending{t, t1};
  if (u >= 0) {
    const TinTriangle other = triangles_[u];
    // From m on, u runs b, a, d, as in Flip.
    const int m = IndexOf(other, b);
    const int32_t d = other.v[After(m)];
    // u becomes p, a, d and u1 becomes p, d, b, so the four triangles circle p.
    triangles_[u] = {{p, a, d}, {t1, other.n[Next(m)], u1}};
    triangles_.push_back({{p, d, b}, {u, other.n[After(m)], t}});
    ReplaceNeighbour(other.n[After(m)], u, u1);
    triangleOf_[d] = u;
    pending.push_back(u);
    pending.push_back(u1);
  }
  Legalize(pending, changed);
}

// Each pending triangle has the new corner first; the edge across from it is checked.
void GroundTin::Legalize(std::vector<int32_t>& pending, std::vector<int32_t>& changed) {
  // Every pending triangle is reported even when no flip follows. Flipped partners are appended
  // again, so changed may hold duplicates.
  changed.insert(changed.end(), pending.begin(), pending.end());
  while (!pending.empty()) {
    const int32_t t = pending.back();
    pending.pop_back();
    const TinTriangle& tri = triangles_[t];
    const int32_t u = tri.n[1];
    if (u < 0) continue;
    const TinTriangle& other = triangles_[u];
    // From the index of tri.v[2], other runs tri.v[2], tri.v[1], d, so After gives the far corner
    // d.
    const int32_t d = other.v[After(IndexOf(other, tri.v[2]))];
    // The edge is legal when d lies on or outside the circle through t's corners.
    if (InCircle(vertices_[tri.v[0]], vertices_[tri.v[1]], vertices_[tri.v[2]], vertices_[d]) <= 0) continue;
    // Flipping edge 1 makes t = (p, v[1], d) and u = (p, d, v[2]), both still with p first. Their
    // edges 1 are the outer edges of the old quad, and these are checked in turn.
    Flip(t, 1);
    pending.push_back(t);
    pending.push_back(u);
    changed.push_back(u);
  }
}

bool GroundTin::CanFlip(int32_t t, int k) const {
  const TinTriangle& tri = triangles_[t];
  const int32_t u = tri.n[k];
  if (u < 0) return false;
  const int32_t a = tri.v[k], b = tri.v[Next(k)], c = tri.v[After(k)];
  const TinTriangle& other = triangles_[u];
  const int32_t d = other.v[After(IndexOf(other, b))];
  // Both new triangles, c, a, d and c, d, b, must turn counter-clockwise, so the quad must be
  // strictly convex; collinear corners give false.
  return Orient(vertices_[c], vertices_[a], vertices_[d]) > 0 &&
         Orient(vertices_[c], vertices_[d], vertices_[b]) > 0;
}

void GroundTin::Flip(int32_t t, int k) {
  const TinTriangle tri = triangles_[t];
  const int32_t a = tri.v[k], b = tri.v[Next(k)], c = tri.v[After(k)];
  const int32_t u = tri.n[k];
  const TinTriangle other = triangles_[u];
  const int m = IndexOf(other, b);  // other is (b, a, d) from m on
  const int32_t d = other.v[After(m)];
  // The four outer links of the quad are read before either triangle is overwritten.
  const int32_t acrossBc = tri.n[Next(k)], acrossCa = tri.n[After(k)];
  const int32_t acrossAd = other.n[Next(m)], acrossDb = other.n[After(m)];
  triangles_[t] = {{c, a, d}, {acrossCa, acrossAd, u}};
  triangles_[u] = {{c, d, b}, {t, acrossDb, acrossBc}};
  // Only links that changed sides are rewired: the triangle across a→d used to see u, and the one
  // across b→c used to see t.
  ReplaceNeighbour(acrossAd, u, t);
  ReplaceNeighbour(acrossBc, t, u);
  triangleOf_[a] = triangleOf_[c] = triangleOf_[d] = t;
  triangleOf_[b] = u;
}

std::vector<int32_t> GroundTin::Star(int32_t v) const {
  const int32_t first = triangleOf_[v];
  int32_t start = first;
  // Back clockwise to the border, or once round.
  for (;;) {
    // The neighbour across edge v→next lies clockwise round v.
    const int32_t before = triangles_[start].n[IndexOf(triangles_[start], v)];
    // For an inner vertex the walk stops one step before returning to first, so start ends as the
    // triangle just counter-clockwise of first.
    if (before < 0 || before == first) break;
    start = before;
  }
  std::vector<int32_t> star;
  for (int32_t t = start;;) {
    star.push_back(t);
    // The neighbour across the edge ending at v lies counter-clockwise round v.
    const int32_t after = triangles_[t].n[After(IndexOf(triangles_[t], v))];
    if (after < 0 || after == start) break;
    t = after;
  }
  return star;
}
