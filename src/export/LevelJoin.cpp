/*
 * Joins the objects' solids to the ground so the level comes out as one surface.
 * BuildJoinedLevelMesh builds the level closed, adding a temporary roof when no sky is asked for.
 * It splits the triangles into the space (ground and sky) and each object's solid, all as indexed
 * meshes that remember each triangle's place in the level. Objects whose solid is rejected, or
 * whose union fails, are kept as they were. The united solids are carved from the space, and each
 * carved triangle takes its source's part, owner and weighed texture values. The pieces are
 * ordered by part and owner, the roof is dropped, the unjoined objects are added back, normals are
 * optionally smoothed and equal corners are shared. BuildCheckedLevelMesh takes this path only
 * when both objects and joinObjects are set.
 */
#include "export/LevelJoin.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>

#include "export/ExactGeometry.h"
#include "platform/FileError.h"

namespace {
// Corners at exactly one place (0 and -0 alike) become one numbered point.
class Points {
 public:
  explicit Points(IndexedMesh& mesh) : mesh_(mesh) {}
  int32_t Of(const LevelPoint& p) {
    // Adding 0.0f turns -0 into +0, so both zeros hash and compare alike.
    const LevelPoint key{p.x + 0.0f, p.y + 0.0f, p.z + 0.0f};
    // Only a new point is inserted, numbered by the count so far, so numbers run 0, 1, 2 in
    // first-seen order.
    auto [at, fresh] = numbers_.emplace(key, static_cast<int32_t>(mesh_.points.size()));
    if (fresh) mesh_.points.push_back(key);
    return at->second;
  }
  void Add(const LevelTriangle& t, int64_t origin) {
    mesh_.triangles.push_back(
        {Of(t.corners[0].position), Of(t.corners[1].position), Of(t.corners[2].position)});
    mesh_.origin.push_back(origin);
  }

 private:
  struct Hash {
    std::size_t operator()(const LevelPoint& p) const {
      uint32_t b[3];
      // Hashes the bits of the point's first 12 bytes as three 32-bit words; the -0 step above
      // keeps equal points hashing equally.
      std::memcpy(b, &p, sizeof b);
      return (b[0] * 73856093u) ^ (b[1] * 19349663u) ^ (b[2] * 83492791u);
    }
  };
  IndexedMesh& mesh_;
  std::unordered_map<LevelPoint, int32_t, Hash> numbers_;
};

// The corner of `from` at `p`, a point on its face: texture values weighed by where p lies.
LevelCorner CornerAt(const LevelTriangle& from, const LevelPoint& p) {
  const auto& c = from.corners;
  // A corner met exactly keeps its own values with no weighing.
  for (const LevelCorner& corner : c) {
    if (corner.position == p) return {p, corner.normal, corner.first, corner.second};
  }
  auto sub = [](const LevelPoint& a, const LevelPoint& b) {
    return std::array<double, 3>{double(a.x) - b.x, double(a.y) - b.y, double(a.z) - b.z};
  };
  auto cross = [](const std::array<double, 3>& u, const std::array<double, 3>& v) {
    return std::array<double, 3>{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                                 u[0] * v[1] - u[1] * v[0]};
  };
  auto dot = [](const std::array<double, 3>& u, const std::array<double, 3>& v) {
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
  };
  const auto u = sub(c[1].position, c[0].position), v = sub(c[2].position, c[0].position),
             w = sub(p, c[0].position);
  const auto n = cross(u, v);
  const double area = dot(n, n);
  // Barycentric weights of p in the triangle. Example: p midway between corners 1 and 2 gives w =
  // (u + v) / 2, so b1 = b2 = 0.5 and b0 = 0. A zero-area triangle gets b1 = b2 = 0, so it takes
  // corner 0's values.
  const double b1 = area > 0 ? dot(cross(w, v), n) / area : 0, b2 = area > 0 ? dot(cross(u, w), n) / area : 0;
  const double b0 = 1 - b1 - b2;
  // The normal is corner 0's and is not weighed; smoothing at the end of the join may replace it.
  return {p, c[0].normal, static_cast<float>(b0 * c[0].first + b1 * c[1].first + b2 * c[2].first),
          b0 * c[0].second + b1 * c[1].second + b2 * c[2].second};
}

// Corners equal in every value share one vertex of the file.
void ShareCorners(LevelMesh& mesh) {
  // The key holds the position (with -0 made +0), the normal, first and second. The new number is
  // the map's size, read before the insertion.
  std::map<std::tuple<float, float, float, float, float, float, float, double>, int32_t> numbers;
  for (LevelTriangle& t : mesh.triangles) {
    for (LevelCorner& c : t.corners) {
      const auto key = std::make_tuple(c.position.x + 0.0f, c.position.y + 0.0f, c.position.z + 0.0f,
                                       c.normal.x, c.normal.y, c.normal.z, c.first, c.second);
      c.shared = numbers.emplace(key, static_cast<int32_t>(numbers.size())).first->second;
    }
  }
}
}  // namespace

LevelMesh BuildJoinedLevelMesh(const ELandScape& landscape, const GroundLayers& ground,
                               const std::vector<std::unique_ptr<EObject>>& objects,
                               const LevelOptions& options, const std::string& path, Progress& progress) {
  progress.SetText("Joining objects to the ground...");
  // The booleans need a closed space: without the sky asked for, a roof above every object for
  // the while, taken away again after.
  LevelOptions closed = options;
  // Objects are always needed for the cut. Smoothing is left to the end, where it runs on the
  // joined pieces.
  closed.objects = true;
  closed.trueNormals = false;
  if (!options.sealed) {
    // Built without sealing only to measure the heights for the roof.
    const LevelMesh open = BuildLevelMesh(landscape, ground, objects, {.objects = true}, path);
    float groundTop = -INFINITY, top = -INFINITY;
    for (const LevelTriangle& t : open.triangles) {
      for (const LevelCorner& c : t.corners) {
        (t.part == LevelPart::Terrain ? groundTop : top) =
            std::max(t.part == LevelPart::Terrain ? groundTop : top, c.position.z);
      }
    }
    closed.sealed = true;
    // Example: objects reaching z 900 over ground reaching 400 give a roof 900 - 400 + 100 = 600.
    // With no objects, top stays at minus infinity and the roof is 100.
    closed.roofHeight = std::max(top - groundTop, 0.0f) + 100;
  }
  const LevelMesh level = BuildLevelMesh(landscape, ground, objects, closed, path);

  // The space (ground and sky) and each object's solid, every triangle numbered by its place in
  // `level`.
  IndexedMesh space;
  Points spacePoints(space);
  std::map<int32_t, IndexedMesh> solidOf;
  std::map<int32_t, std::vector<std::size_t>> trianglesOf;
  for (std::size_t i = 0; i < level.triangles.size(); ++i) {
    const LevelTriangle& t = level.triangles[i];
    if (t.part == LevelPart::Object) {
      trianglesOf[t.owner].push_back(i);
    } else {
      // The origin is the triangle's index in `level`, which lets the carved pieces find their
      // source later.
      spacePoints.Add(t, static_cast<int64_t>(i));
    }
  }
  LevelMesh joined;
  joined.materials = level.materials;
  joined.groundMaterials = level.groundMaterials;
  joined.objectNames = level.objectNames;
  joined.missingModels = level.missingModels;
  joined.sealed = options.sealed;

  std::vector<IndexedMesh> solids;
  std::vector<int32_t> objectOfSolid;
  std::size_t looked = 0;
  // trianglesOf is a map, so objects are visited in ascending owner order.
  for (const auto& [k, triangles] : trianglesOf) {
    progress.StopIfCancelled();
    IndexedMesh solid;
    Points points(solid);
    for (std::size_t i : triangles) points.Add(level.triangles[i], static_cast<int64_t>(i));
    // An empty fault means the solid is fit to unite.
    const std::string fault = SolidFault(solid);
    if (fault.empty()) {
      solids.push_back(std::move(solid));
      objectOfSolid.push_back(k);
    } else {
      joined.unjoined.push_back({k, fault});
    }
    // Checking the solids takes the first tenth of the progress.
    progress.SetFraction(0.1 * double(++looked) / trianglesOf.size());
  }
  ProgressSpan uniting(progress, 0.1, 0.3);
  SolidUnion united = UniteSolids(solids, uniting);
  // The failed groups hold indexes into `solids`; objectOfSolid turns them back into object
  // numbers.
  for (const std::vector<std::size_t>& group : united.failed) {
    for (std::size_t s : group) {
      joined.unjoined.push_back(
          {objectOfSolid[s],
           "it touches another object only along an edge or at a corner, which leaves no one surface: move "
           "them apart or into each other"});
    }
  }
  ProgressSpan carving(progress, 0.3, 0.95);
  IndexedMesh carved;
  if (!CarveSolids(space, united.mesh, carving, carved)) {
    throw FileError(path,
                    "cannot join the objects to the ground: the cut could not be formed; export without "
                    "joining, or move the objects that touch the ground or each other only at an edge");
  }

  // The pieces, the ground's first, then each object's, the sky's, and the objects left as they were.
  std::vector<std::size_t> order(carved.triangles.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // The sort is stable, so the carve's order holds within each part and owner. The parts follow
  // LevelPart's order of comparison.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const LevelTriangle &ta = level.triangles[carved.origin[a]], &tb = level.triangles[carved.origin[b]];
    return std::tie(ta.part, ta.owner) < std::tie(tb.part, tb.owner);
  });
  for (std::size_t i : order) {
    const LevelTriangle& from = level.triangles[carved.origin[i]];
    // When the level is not sealed, this sky is the temporary roof.
    if (from.part == LevelPart::Sky && !options.sealed) continue;
    LevelTriangle t = from;
    // Every corner is rebuilt from its source triangle, so new corners along a cut get weighed
    // texture values.
    for (int k = 0; k < 3; ++k) t.corners[k] = CornerAt(from, carved.points[carved.triangles[i][k]]);
    joined.triangles.push_back(t);
  }
  for (const auto& [k, reason] : joined.unjoined) {
    // Unjoined objects were never united or carved, so their original triangles go in unchanged
    // after everything else.
    for (std::size_t i : trianglesOf[k]) joined.triangles.push_back(level.triangles[i]);
  }
  if (options.trueNormals) {
    // The ground's pieces smooth among themselves, each object's among its own.
    std::size_t first = 0;
    // Splits the triangles into runs of one part, and for objects one owner; the sort made each
    // run contiguous.
    while (first < joined.triangles.size()) {
      std::size_t end = first;
      const LevelTriangle& head = joined.triangles[first];
      while (end < joined.triangles.size() && joined.triangles[end].part == head.part &&
             (head.part != LevelPart::Object || joined.triangles[end].owner == head.owner))
        ++end;
      if (head.part != LevelPart::Sky) SmoothNormalsByPosition(joined.triangles, first, end);
      first = end;
    }
  }
  // Runs last because the normals are part of the sharing key.
  ShareCorners(joined);
  progress.SetFraction(1);
  return joined;
}

LevelMesh BuildCheckedLevelMesh(const ELandScape& landscape, const GroundLayers& ground,
                                const std::vector<std::unique_ptr<EObject>>& objects,
                                const LevelOptions& options, const std::string& path) {
  // Without joining, the mesh comes straight from BuildLevelMesh.
  if (!options.joinObjects || !options.objects)
    return BuildLevelMesh(landscape, ground, objects, options, path);
  NullProgress unwatched;
  return BuildJoinedLevelMesh(landscape, ground, objects, options, path, unwatched);
}
