/*
 * Checks a level mesh for what the level compiler would reject or warn about. Each finder returns
 * LevelProblem records that give a kind, a severity, a place, advice, the triangles involved and a
 * point to show. CheckLevel builds the topology of merged corner ids, points and edge lookups once
 * and runs every finder in a fixed order. It then lists errors before warnings, kind by kind,
 * capping each kind and adding one line for the rest. The merge check finds close points through
 * the CubeIndex spatial hash instead of comparing every pair.
 */
#include "export/LevelCheck.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <numbers>

#include "export/LevelCrossing.h"

namespace {
// A double-precision vector for the geometry; V converts LevelPoint positions into it.
struct Vec {
  double x = 0, y = 0, z = 0;
  Vec operator-(const Vec& o) const { return {x - o.x, y - o.y, z - o.z}; }
  double Dot(const Vec& o) const { return x * o.x + y * o.y + z * o.z; }
  Vec Cross(const Vec& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  double Length() const { return std::sqrt(Dot(*this)); }
};

Vec V(const LevelPoint& p) { return {p.x, p.y, p.z}; }

// The point's largest distance from the origin along an axis.
double Reach(const LevelPoint& p) { return std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}); }

LevelPoint Middle(const LevelPoint& a, const LevelPoint& b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

// The centroid, shown as the point of a one-triangle problem.
LevelPoint Centre(const LevelTriangle& t) {
  const auto& c = t.corners;
  return {(c[0].position.x + c[1].position.x + c[2].position.x) / 3,
          (c[0].position.y + c[1].position.y + c[2].position.y) / 3,
          (c[0].position.z + c[1].position.z + c[2].position.z) / 3};
}

std::string Number(double value, int decimals) {
  char text[64];
  // Fixed-point text with the given number of decimals and never an exponent; snprintf truncates
  // rather than overflow the 64-byte buffer.
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string Both(const LevelMesh& mesh, std::size_t a, std::size_t b) {
  return DescribeTriangle(mesh, a) + " and " + DescribeTriangle(mesh, b);
}

// What gives material `m` its name: a ground layer or an object's picture.
std::string MaterialSource(const LevelMesh& mesh, std::size_t m) {
  // Ground materials come first in mesh.materials: index 0 is the ground's own and the rest below
  // groundMaterials are layers. Every later index belongs to an object picture.
  if (m == 0 && mesh.groundMaterials > 0) return "the ground's own material";
  if (m < static_cast<std::size_t>(mesh.groundMaterials)) return "ground layer " + std::to_string(m);
  return "the object picture \"" + mesh.materials[m].bitmap + "\"";
}

std::string PointText(const LevelPoint& p) {
  return "(" + Number(p.x, 2) + ", " + Number(p.y, 2) + ", " + Number(p.z, 2) + ")";
}

// Below the file's own precision (seven significant digits of coordinates up to 23 700) a
// triangle's height is no height at all.
constexpr double kFlatHeight = 0.01;
}  // namespace

std::vector<LevelProblem> FindDegenerateTriangles(const LevelMesh& mesh) {
  std::vector<LevelProblem> problems;
  for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
    const auto& c = mesh.triangles[t].corners;
    const Vec p[3] = {V(c[0].position), V(c[1].position), V(c[2].position)};
    // Starting shortest at INFINITY lets the first edge set it.
    double shortest = INFINITY, longest = 0;
    for (int k = 0; k < 3; ++k) {
      const double edge = (p[(k + 1) % 3] - p[k]).Length();
      shortest = std::min(shortest, edge);
      longest = std::max(longest, edge);
    }
    // The cross product's length is twice the area, which equals base times height, so dividing by
    // the longest edge gives the smallest height. For example, corners (0, 0, 0), (100, 0, 0) and
    // (50, 0.005, 0) give 0.5 / 100 = 0.005, below kFlatHeight. Coincident corners leave longest
    // at 0 and height at 0.
    const double height = longest > 0 ? (p[1] - p[0]).Cross(p[2] - p[0]).Length() / longest : 0;
    std::string what;
    // Short edges are tested before flatness, so a triangle with merged corners is reported as
    // collapsing, not as flat.
    if (shortest < kMergeDistance) {
      what = "two corners are " + Number(shortest, 3) + " units apart, less than the " +
             Number(kMergeDistance, 1) +
             " the compiler merges: the triangle collapses; delete it or move its corners apart";
    } else if (height < kFlatHeight) {
      what = "its corners lie on one line (no area): delete the triangle or move a corner off the line";
    } else {
      continue;
    }
    problems.push_back({"degenerate",
                        ProblemSeverity::Error,
                        DescribeTriangle(mesh, t),
                        what,
                        {t},
                        Centre(mesh.triangles[t])});
  }
  return problems;
}

std::vector<LevelProblem> FindNearlyCoplanarFaces(const LevelMesh& mesh, const LevelTopology& topology,
                                                  double thresholdDegrees) {
  std::vector<LevelProblem> problems;
  std::vector<int32_t> sameWay, otherWay;
  const std::size_t count = mesh.triangles.size();
  std::vector<Vec> normals(count);
  for (std::size_t t = 0; t < count; ++t) {
    const auto& c = mesh.triangles[t].corners;
    const Vec n = (V(c[1].position) - V(c[0].position)).Cross(V(c[2].position) - V(c[0].position));
    const double length = n.Length();
    // Zero-area triangles get a zero normal and are skipped below.
    normals[t] = length > 0 ? Vec{n.x / length, n.y / length, n.z / length} : Vec{};
  }
  // A pair whose |cos| is above this value folds by less than thresholdDegrees; 1 degree gives
  // about 0.99985.
  const double threshold = std::cos(thresholdDegrees * std::numbers::pi / 180);
  for (std::size_t t = 0; t < count; ++t) {
    if (normals[t].Length() == 0) continue;
    const auto& ids = topology.cornerIds[t];
    for (int k = 0; k < 3; ++k) {
      const int32_t u = ids[k], v = ids[(k + 1) % 3];
      // A repeated corner id marks a collapsed edge, which has no neighbours to compare.
      if (u == v) continue;
      topology.TrianglesOnEdge(static_cast<int32_t>(t), u, v, sameWay, otherWay);
      for (const auto* side : {&sameWay, &otherWay}) {
        for (int32_t o : *side) {
          // Each pair is compared only from its lower-indexed triangle, and faces without a normal
          // are skipped.
          if (static_cast<std::size_t>(o) < t || normals[o].Length() == 0) continue;
          // abs makes faces turned opposite ways count as lying in the same plane.
          const double cosine = std::abs(normals[t].Dot(normals[o]));
          // Folds at or beyond the threshold angle are not reported.
          if (cosine <= threshold) continue;
          // One plane when each face's far corner lies on the other's plane, as far as single
          // precision coordinates can tell.
          double reach = 1, apart = 0;
          // The shared corner u lies on both planes, so distances are measured from it.
          const LevelPoint& on = topology.points[u];
          for (auto [a, b] :
               {std::pair{t, static_cast<std::size_t>(o)}, std::pair{static_cast<std::size_t>(o), t}}) {
            for (const LevelCorner& c : mesh.triangles[b].corners) {
              reach = std::max(reach, Reach(c.position));
              apart = std::max(apart, std::abs(normals[a].Dot(V(c.position) - V(on))));
            }
          }
          // The tolerance is four single-precision steps at the largest coordinate: with reach
          // 10000 it is 4 · 10000 / 16777216 ≈ 0.0024 units. Faces within it lie in one plane and
          // are not a fold. Because reach starts at 1, the tolerance is never below 4 · 2^-24.
          if (apart <= 4 * reach * 0x1p-24) continue;
          // min keeps acos defined when rounding pushes the cosine just over 1.
          const double degrees = std::acos(std::min(1.0, cosine)) * 180 / std::numbers::pi;
          problems.push_back({"coplanar",
                              ProblemSeverity::Warning,
                              Both(mesh, t, o),
                              "the faces fold by " + Number(degrees, 4) + " degrees, less than " +
                                  Number(thresholdDegrees, 3) +
                                  ": the compiler warns of nearly coplanar faces and may leave phantom "
                                  "collision; make them one plane or fold them further",
                              {t, static_cast<std::size_t>(o)},
                              Middle(topology.points[u], topology.points[v])});
        }
      }
    }
  }
  return problems;
}

namespace {
// The level's points hashed into cubes ten merge distances wide, each cube's points chained: a
// point's close neighbours are in its own cube or in those whose faces it lies within the merge
// distance of, so most points look into one cube.
class CubeIndex {
 public:
  // Ten merge distances wide, so a point is near at most one face per axis and looks into at most
  // eight cubes.
  static constexpr double kSide = 10 * kMergeDistance;
  struct Cube {
    int32_t x = 0, y = 0, z = 0;
    bool operator==(const Cube&) const = default;
  };

  explicit CubeIndex(const std::vector<LevelPoint>& points)
      : slots_(std::bit_ceil(2 * points.size() + 16)), next_(points.size(), -1) {
    for (std::size_t p = 0; p < points.size(); ++p) {
      // Points are pushed onto the front of their cube's chain, so each chain runs from the
      // highest index to the lowest.
      Slot& slot = Find(CubeOf(points[p]));
      next_[p] = slot.first;
      slot.first = static_cast<int32_t>(p);
    }
  }

  static int32_t Axis(float v) {
    // Clamped to ±2e9 before the cast so that huge coordinates still fit in int32_t; points beyond
    // the clamp share a cube and are still compared by distance.
    return static_cast<int32_t>(std::clamp(std::floor(double(v) / kSide), -2e9, 2e9));
  }
  static Cube CubeOf(const LevelPoint& p) { return {Axis(p.x), Axis(p.y), Axis(p.z)}; }

  // Calls use(q) for every point q in `cube`.
  template <typename Use>
  void Each(const Cube& cube, Use&& use) const {
    const std::size_t mask = slots_.size() - 1;
    // Linear probing from the hash; reaching an empty slot means the cube holds no points.
    for (std::size_t i = Hash(cube) & mask; slots_[i].first >= 0; i = (i + 1) & mask) {
      if (slots_[i].cube == cube) {
        for (int32_t q = slots_[i].first; q >= 0; q = next_[q]) use(q);
        return;
      }
    }
  }

 private:
  struct Slot {
    Cube cube;
    int32_t first = -1;
  };
  static std::size_t Hash(const Cube& c) {
    // Each axis is folded in with its own 64-bit multiplier, and the high bits are mixed down
    // because the mask keeps only the low ones.
    uint64_t h = static_cast<uint32_t>(c.x) * 0x9E3779B97F4A7C15ull;
    h = (h ^ static_cast<uint32_t>(c.y)) * 0xC2B2AE3D27D4EB4Full;
    h = (h ^ static_cast<uint32_t>(c.z)) * 0x165667B19E3779F9ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
  Slot& Find(const Cube& cube) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash(cube) & mask;; i = (i + 1) & mask) {
      // An empty slot is claimed for the cube; the constructor then sets first, which marks the
      // slot as taken.
      if (slots_[i].first < 0) {
        slots_[i].cube = cube;
        return slots_[i];
      }
      if (slots_[i].cube == cube) return slots_[i];
    }
  }

  std::vector<Slot> slots_;
  std::vector<int32_t> next_;  // the next point of the same cube, -1 at the end
};

// The cube steps along one axis a point at `v` must look: its own and a neighbour whose face it
// is within the merge distance of.
int Steps(float v, int (&steps)[3]) {
  // The point's fractional position within its cube along this axis, from 0 to just below 1.
  const double within = double(v) / CubeIndex::kSide - std::floor(double(v) / CubeIndex::kSide);
  int count = 0;
  steps[count++] = 0;
  // At a fraction of 0.05 the point is half a merge distance from the lower face, so the steps are
  // {0, -1}; at 0.5 the only step is {0}.
  if (within * CubeIndex::kSide < kMergeDistance) steps[count++] = -1;
  if ((1 - within) * CubeIndex::kSide < kMergeDistance) steps[count++] = 1;
  return count;
}
}  // namespace

std::vector<LevelProblem> FindMergedVertices(const LevelMesh& mesh, const LevelTopology& topology) {
  const CubeIndex index(topology.points);
  std::vector<LevelProblem> problems;
  for (std::size_t p = 0; p < topology.points.size(); ++p) {
    const LevelPoint& a = topology.points[p];
    const CubeIndex::Cube home = CubeIndex::CubeOf(a);
    int xs[3], ys[3], zs[3];
    const int nx = Steps(a.x, xs), ny = Steps(a.y, ys), nz = Steps(a.z, zs);
    for (int i = 0; i < nx; ++i) {
      for (int j = 0; j < ny; ++j) {
        for (int k = 0; k < nz; ++k) {
          index.Each({home.x + xs[i], home.y + ys[j], home.z + zs[k]}, [&](int32_t q) {
            // Each pair is reported once, from its lower-indexed point, and q == p is the point
            // itself.
            if (static_cast<std::size_t>(q) <= p) return;
            const LevelPoint& b = topology.points[q];
            const double distance = (V(a) - V(b)).Length();
            // Only pairs strictly closer than kMergeDistance are reported.
            if (distance >= kMergeDistance) return;
            // The first triangle the topology lists at each point is named in the message.
            const auto t = static_cast<std::size_t>(topology.trianglesAt[topology.firstAt[p]]);
            const auto o = static_cast<std::size_t>(topology.trianglesAt[topology.firstAt[q]]);
            problems.push_back({"merge",
                                ProblemSeverity::Warning,
                                Both(mesh, t, o),
                                "corners " + Number(distance, 4) +
                                    " units apart become one point in the compiler, which can bend or "
                                    "collapse faces; move them onto one point or at least " +
                                    Number(kMergeDistance, 1) + " apart",
                                {t, o},
                                Middle(a, b)});
          });
        }
      }
    }
  }
  return problems;
}

std::vector<LevelProblem> FindOutOfReach(const LevelMesh& mesh) {
  std::vector<LevelProblem> problems;
  for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
    double farthest = 0;
    // Reach takes the largest absolute coordinate, so the limit bounds a cube round the origin,
    // not a sphere.
    for (const LevelCorner& c : mesh.triangles[t].corners) farthest = std::max(farthest, Reach(c.position));
    // A corner exactly at kLevelReach is still accepted. The message divides by 100 to give world
    // units.
    if (farthest <= kLevelReach) continue;
    problems.push_back({"reach",
                        ProblemSeverity::Error,
                        DescribeTriangle(mesh, t),
                        "a corner is " + Number(farthest, 0) + " units (" + Number(farthest / 100, 0) +
                            " world units) from the origin along an axis; the compiler takes only " +
                            Number(kLevelReach / 100, 0) + " world units each way: move it nearer",
                        {t},
                        Centre(mesh.triangles[t])});
  }
  return problems;
}

std::vector<LevelProblem> FindTooManyTriangles(const LevelMesh& mesh) {
  // Gives at most one problem, for the whole level, with no triangles or point to show.
  if (mesh.triangles.size() <= kMostTriangles) return {};
  return {{"triangles",
           ProblemSeverity::Error,
           "the level",
           std::to_string(mesh.triangles.size()) + " triangles, more than the " +
               std::to_string(kMostTriangles) +
               " the compiler takes in one export: leave objects out or export them on their own",
           {},
           {}}};
}

std::vector<LevelProblem> FindMaterialNameProblems(const LevelMesh& mesh) {
  std::vector<LevelProblem> problems;
  std::vector<std::vector<std::size_t>> usedBy(mesh.materials.size());
  // at throws std::out_of_range for a triangle whose material index has no material.
  for (std::size_t t = 0; t < mesh.triangles.size(); ++t) usedBy.at(mesh.triangles[t].material).push_back(t);
  // Each material problem lists every triangle that uses the material and shows the centre of the
  // first; an unused material shows the default point.
  auto add = [&](std::size_t m, ProblemSeverity severity, const std::string& what) {
    const std::vector<std::size_t>& triangles = usedBy[m];
    problems.push_back({"material", severity, "material \"" + mesh.materials[m].name + "\"", what, triangles,
                        triangles.empty() ? LevelPoint{} : Centre(mesh.triangles[triangles.front()])});
  };
  std::map<std::string, std::size_t> byName;  // in lower case: the compiler reads names so
  for (std::size_t m = 0; m < mesh.materials.size(); ++m) {
    const JmsMaterial& material = mesh.materials[m];
    std::string lower = material.name;
    // The cast to unsigned char gives tolower a valid argument for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // The first material with a name keeps it. Each later material with the same lower-case name
    // is reported against that first one.
    const auto [first, fresh] = byName.emplace(lower, m);
    if (!fresh) {
      add(m, ProblemSeverity::Error,
          MaterialSource(mesh, m) + " and " + MaterialSource(mesh, first->second) +
              " give the same material name, so the compiler gives them one shader: rename one picture");
    }
    // The length check runs for duplicates too, so one material can give several problems.
    if (material.name.size() > kLongestMaterialName) {
      add(m, ProblemSeverity::Error,
          "the name has " + std::to_string(material.name.size()) + " characters, more than the " +
              std::to_string(kLongestMaterialName) + " the compiler keeps: rename the picture shorter");
    }
    // The sky material skips only the flag check; its duplicate and length checks have already
    // run.
    if (material.name == kSkyMaterial) continue;
    const std::size_t flag = material.name.find_first_of(kMaterialFlagCharacters);
    // A leading '+' is reported as well. When the name also holds a flag character, that character
    // is named instead.
    if (flag != std::string::npos || material.name.starts_with('+')) {
      const char c = flag != std::string::npos ? material.name[flag] : '+';
      add(m, ProblemSeverity::Warning,
          std::string("the compiler reads '") + c +
              "' as a flag that changes how the surface behaves (for example two-sided, render only or "
              "ladder): rename the picture without it unless that is meant");
    }
  }
  return problems;
}

std::vector<LevelProblem> FindOpenVolume(const LevelMesh& mesh, const LevelTopology& topology) {
  // A sealed level is one closed volume; an open one leaves the ground's border open, but each
  // object must still close on itself or on what it is joined to.
  auto checked = [&](std::size_t t) { return mesh.sealed || mesh.triangles[t].part == LevelPart::Object; };
  std::vector<LevelProblem> problems;
  std::vector<int32_t> sameWay, otherWay;
  for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
    if (!checked(t)) continue;
    const auto& ids = topology.cornerIds[t];
    for (int k = 0; k < 3; ++k) {
      // Edge u→v follows t's corner order. The single sound case below is exactly one face, found
      // on otherWay.
      const int32_t u = ids[k], v = ids[(k + 1) % 3];
      if (u == v) continue;  // a collapsed triangle, listed as degenerate
      topology.TrianglesOnEdge(static_cast<int32_t>(t), u, v, sameWay, otherWay);
      std::string what;
      std::vector<std::size_t> shown{t};
      // Each edge is reported once, by the first of its checked triangles.
      auto first = [&] {
        for (const auto* side : {&sameWay, &otherWay}) {
          for (int32_t o : *side) {
            // A lower-indexed checked triangle on this edge reports it instead.
            if (static_cast<std::size_t>(o) < t && checked(o)) return false;
            // shown collects every face at the edge, checked or not, for the report.
            shown.push_back(static_cast<std::size_t>(o));
          }
        }
        return true;
      };
      if (!first()) continue;
      if (sameWay.size() == 0 && otherWay.size() == 1) continue;  // the one sound case
      const std::string edge =
          "the edge from " + PointText(topology.points[u]) + " to " + PointText(topology.points[v]);
      if (sameWay.empty() && otherWay.empty()) {
        what = edge + " is open: no other face meets it, so the volume leaks; close the hole";
      } else if (sameWay.size() + otherWay.size() > 1) {
        what = std::to_string(1 + sameWay.size() + otherWay.size()) + " faces meet at " + edge +
               "; a closed volume has exactly two at each edge";
      } else if (!sameWay.empty()) {
        what = "the two faces at " + edge + " face opposite ways: turn one round";
      }
      problems.push_back({"open", ProblemSeverity::Error, DescribeTriangle(mesh, t), what, shown,
                          Middle(topology.points[u], topology.points[v])});
    }
  }
  return problems;
}

std::vector<LevelProblem> FindMissingModels(const LevelMesh& mesh) {
  std::vector<LevelProblem> problems;
  for (int k : mesh.missingModels) {
    // Object numbers start at 1, and at throws when a number has no name entry.
    const std::string& name = mesh.objectNames.at(k - 1);
    problems.push_back(
        {"model",
         ProblemSeverity::Error,
         "object " + std::to_string(k) + (name.empty() ? "" : " (" + name + ")"),
         "its model could not be loaded, so it cannot be exported: fix or replace the model file",
         {},
         {}});
  }
  return problems;
}

std::vector<LevelProblem> FindUnjoinedObjects(const LevelMesh& mesh) {
  std::vector<LevelProblem> problems;
  for (const auto& [k, reason] : mesh.unjoined) {
    // As with missing models, k counts from 1; the reason text comes from the mesh.
    const std::string& name = mesh.objectNames.at(k - 1);
    problems.push_back({"join",
                        ProblemSeverity::Error,
                        "object " + std::to_string(k) + (name.empty() ? "" : " (" + name + ")"),
                        "cannot be joined to the ground: " + reason +
                            "; mend the model, or export anyway to write it unjoined",
                        {},
                        {}});
  }
  return problems;
}

std::vector<LevelProblem> CheckLevel(const LevelMesh& mesh, const LevelCheckSettings& settings) {
  // Built once and shared by the edge-based and merge checks.
  const LevelTopology topology = BuildTopology(mesh);
  std::vector<std::vector<LevelProblem>> byKind;
  // This order sets the listing order of kinds within each severity.
  byKind.push_back(FindMissingModels(mesh));
  byKind.push_back(FindUnjoinedObjects(mesh));
  byKind.push_back(FindTooManyTriangles(mesh));
  byKind.push_back(FindOutOfReach(mesh));
  byKind.push_back(FindDegenerateTriangles(mesh));
  byKind.push_back(FindOpenVolume(mesh, topology));
  byKind.push_back(FindCrossingFaces(mesh));
  byKind.push_back(FindMaterialNameProblems(mesh));
  byKind.push_back(FindNearlyCoplanarFaces(mesh, topology, settings.coplanarDegrees));
  byKind.push_back(FindMergedVertices(mesh, topology));
  std::vector<LevelProblem> listed;
  // Two passes, errors first, then warnings. Each problem is moved out only in the pass for its
  // own severity.
  for (ProblemSeverity severity : {ProblemSeverity::Error, ProblemSeverity::Warning}) {
    for (std::vector<LevelProblem>& kind : byKind) {
      std::vector<LevelProblem> ofSeverity;
      for (LevelProblem& p : kind) {
        if (p.severity == severity) ofSeverity.push_back(std::move(p));
      }
      const std::size_t count = ofSeverity.size();
      // The name is read before the loop below moves the problems out; a kind with no problems
      // needs no summary line.
      const std::string kindName = count > 0 ? ofSeverity.front().kind : std::string();
      for (std::size_t i = 0; i < std::min(count, kProblemsListedPerKind); ++i)
        listed.push_back(std::move(ofSeverity[i]));
      // With a cap of 10, 25 problems of one kind list 10, followed by "15 more like the 10 above
      // are not listed".
      if (count > kProblemsListedPerKind) {
        listed.push_back({kindName,
                          severity,
                          "the level",
                          std::to_string(count - kProblemsListedPerKind) + " more like the " +
                              std::to_string(kProblemsListedPerKind) + " above are not listed",
                          {},
                          {}});
      }
    }
  }
  return listed;
}

std::string ProblemLine(const LevelProblem& problem) {
  // Joins kind, place and advice with ": " into one line.
  return problem.kind + ": " + problem.where + ": " + problem.what;
}

bool HasErrors(const std::vector<LevelProblem>& problems) {
  // Summary lines carry their kind's severity, so they count as errors too.
  return std::any_of(problems.begin(), problems.end(),
                     [](const LevelProblem& p) { return p.severity == ProblemSeverity::Error; });
}
