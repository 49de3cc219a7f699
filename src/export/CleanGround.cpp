#include "export/CleanGround.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <queue>
#include <tuple>
#include <utility>

#include "export/GroundSurface.h"
#include "platform/Progress.h"
#include "terrain/TerrainMesh.h"

namespace {
std::string Degrees(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

// Corner (i, j) as messages name it: the cell whose low corner it is, as "cell (a, b)" elsewhere.
std::string Place(int i, int j) {
  return "near cell (" + std::to_string(i + 1) + ", " + std::to_string(j + 1) + ")";
}

class Builder {
 public:
  Builder(const GroundGrid& grid, const CleanGroundSettings& settings, Progress* progress)
      : surface_(grid, settings),
        tin_(grid.corners, [&](int i, int j) { return surface_.Written(grid.Height(i, j)); }),
        progress_(progress) {}

  CleanGround Build() {
    Report("Triangulating the ground...", 0);
    Insert(surface_.Limit(), 0.0, 0.6);
    Report("Repairing folds...", 0.6);
    Repair();
    Report("Checking the ground...", 0.95);
    return Result();
  }

 private:
  void Report(const std::string& text, double fraction) {
    if (!progress_) return;
    progress_->StopIfCancelled();
    progress_->SetText(text);
    progress_->SetFraction(fraction);
  }

  // Inserts corners until every triangle is within `limit` and holds one material, or cannot be
  // split further.
  void Insert(double limit, double from, double to) {
    using Entry = std::tuple<double, int32_t, uint32_t>;
    std::priority_queue<Entry> queue;
    std::vector<uint32_t> stamps;
    auto push = [&](int32_t t) {
      if (static_cast<std::size_t>(t) >= stamps.size()) stamps.resize(t + 1, 0);
      const Worst worst = surface_.WorstCorner(tin_, t);
      ++stamps[t];
      if (worst.i >= 0) queue.emplace(worst.key, t, stamps[t]);
    };
    for (int32_t t = 0; t < static_cast<int32_t>(tin_.Triangles().size()); ++t) push(t);
    std::vector<int32_t> changed;
    std::size_t inserted = 0;
    while (!queue.empty()) {
      const auto [key, t, stamp] = queue.top();
      queue.pop();
      if (stamp != stamps[t]) continue;
      if (key <= limit) break;
      const Worst worst = surface_.WorstCorner(tin_, t);
      changed.clear();
      tin_.Insert(worst.i, worst.j, surface_.Written(surface_.grid.Height(worst.i, worst.j)), t, changed);
      for (int32_t c : changed) push(c);
      if (++inserted % 256 == 0 && progress_) {
        progress_->StopIfCancelled();
        progress_->SetFraction(from + (to - from) * std::min(1.0, limit / std::max(limit, key)));
      }
    }
  }

  // Which edge of t it shares with u.
  int SharedEdge(int32_t t, int32_t u) const {
    const auto& n = tin_.Triangles()[t].n;
    return n[0] == u ? 0 : n[1] == u ? 1 : 2;
  }

  // Edge k of t needs repair when its fold is neither flat nor enough.
  bool Bad(int32_t t, int k) const {
    return tin_.Triangles()[t].n[k] >= 0 && surface_.IsBad(surface_.FoldAt(tin_, t, k));
  }

  // Bad edges among those of the triangles `around`, each counted once.
  int BadEdges(const std::vector<int32_t>& around) const {
    int count = 0;
    for (int32_t t : around) {
      const TinTriangle& tri = tin_.Triangles()[t];
      for (int k = 0; k < 3; ++k) {
        const int32_t u = tri.n[k];
        // An edge between two triangles of `around` is counted by the lower one.
        if (u >= 0 && u < t && std::find(around.begin(), around.end(), u) != around.end()) continue;
        count += Bad(t, k);
      }
    }
    return count;
  }

  struct Move {
    std::vector<std::pair<int32_t, double>> heights;  // vertex, new height
    int gain = 0;
    double shift = 0;  // the largest of the move
  };

  // Tries the heights of `move`: how many bad edges around its vertices go away, or nothing when a
  // corner would leave the tolerance.
  std::optional<int> TryHeights(const Move& move) {
    std::vector<int32_t> around;
    for (const auto& [v, z] : move.heights) {
      for (int32_t s : tin_.Star(v)) {
        if (std::find(around.begin(), around.end(), s) == around.end()) around.push_back(s);
      }
    }
    const int before = BadEdges(around);
    std::vector<double> old;
    for (const auto& [v, z] : move.heights) old.push_back(std::exchange(tin_.Vertex(v).z, z));
    std::optional<int> gain;
    if (surface_.WithinTolerance(tin_, around)) gain = before - BadEdges(around);
    for (std::size_t m = 0; m < old.size(); ++m) tin_.Vertex(move.heights[m].first).z = old[m];
    return gain;
  }

  // Heights for the edge's four vertices that remove the most bad edges around them. Each aim
  // (one plane, or a fold far enough either way) is reached by moving one vertex or, `shared`,
  // two or all four: what a fold asks of one vertex that has little room left, a share of it
  // asks of each. The fold is nearly linear in the heights, so the shares add up to it.
  bool MoveVertices(int32_t t, int k, bool shared) {
    const EdgeQuad quad = surface_.Quad(tin_, t, k);
    std::array<std::vector<double>, 4> targets;
    for (int q = 0; q < 4; ++q) targets[q] = surface_.Targets(tin_, quad, quad.vertices[q]);
    Move best;
    auto consider = [&](unsigned subset, std::size_t aim) {
      // Shares that move each chosen vertex by the same amount.
      double inverse = 0;
      for (int q = 0; q < 4; ++q) {
        if (!(subset >> q & 1)) continue;
        const double delta = targets[q][aim] - tin_.Vertices()[quad.vertices[q]].z;
        if (!std::isfinite(delta) || delta == 0) return;
        inverse += 1 / std::abs(delta);
      }
      Move move;
      for (int q = 0; q < 4; ++q) {
        if (!(subset >> q & 1)) continue;
        const int32_t v = quad.vertices[q];
        const double delta = targets[q][aim] - tin_.Vertices()[v].z;
        const double z = surface_.Written(tin_.Vertices()[v].z + delta / (std::abs(delta) * inverse));
        move.shift = std::max(move.shift, std::abs(z - tin_.Vertices()[v].z));
        move.heights.emplace_back(v, z);
      }
      if (!(move.shift > 0)) return;
      const std::optional<int> gain = TryHeights(move);
      if (!gain || *gain <= 0) return;
      if (*gain > best.gain || (*gain == best.gain && move.shift < best.shift)) {
        move.gain = *gain;
        best = std::move(move);
      }
    };
    for (std::size_t aim = 0; aim < targets[0].size(); ++aim) {
      if (!shared) {
        for (unsigned subset : {1u, 2u, 4u, 8u}) consider(subset, aim);
      } else {
        for (unsigned subset : {3u, 5u, 9u, 6u, 10u, 12u, 15u}) consider(subset, aim);
      }
    }
    if (best.heights.empty()) return false;
    for (const auto& [v, z] : best.heights) tin_.Vertex(v).z = z;
    for (const auto& [v, z] : best.heights) {
      for (int32_t s : tin_.Star(v)) Revisit(s);
    }
    return true;
  }

  bool FlipEdge(int32_t t, int k) {
    if (!tin_.CanFlip(t, k)) return false;
    const int32_t u = tin_.Triangles()[t].n[k];
    const std::vector<int32_t> pair{t, u};
    const int before = BadEdges(pair);
    tin_.Flip(t, k);
    if (surface_.WithinTolerance(tin_, pair) && BadEdges(pair) < before) {
      Revisit(t), Revisit(u);
      return true;
    }
    tin_.Flip(t, 2);  // t is (c, a, d): its edge 2 is the new diagonal
    return false;
  }

  // Adds the corner of the triangles t and u farthest from the ground, and more wherever that
  // leaves a corner outside the tolerance. Where the two hold no free corner (thin triangles on
  // a steep slope), the farthest corner of the faces around their four vertices: the
  // triangulation there changes, and with it the fold. False when none of those holds one.
  bool Refine(int32_t t, int32_t u) {
    Worst worst = surface_.WorstCorner(tin_, t);
    const Worst other = surface_.WorstCorner(tin_, u);
    if (other.i >= 0 && (worst.i < 0 || other.error > worst.error)) worst = other;
    if (worst.i < 0) {
      for (int32_t v : surface_.Quad(tin_, t, SharedEdge(t, u)).vertices) {
        for (int32_t s : tin_.Star(v)) {
          const Worst near = surface_.WorstCorner(tin_, s);
          if (near.i >= 0 && (worst.i < 0 || near.error > worst.error)) worst = near, t = s;
        }
      }
    }
    if (worst.i < 0) return false;
    std::vector<int32_t> changed;
    tin_.Insert(worst.i, worst.j, surface_.Written(surface_.grid.Height(worst.i, worst.j)), t, changed);
    for (std::size_t c = 0; c < changed.size(); ++c) {
      const Worst far = surface_.WorstCorner(tin_, changed[c]);
      if (far.i >= 0 && far.key > surface_.Limit()) {
        tin_.Insert(far.i, far.j, surface_.Written(surface_.grid.Height(far.i, far.j)), changed[c], changed);
      }
    }
    for (int32_t c : changed) Revisit(c);
    return true;
  }

  void Revisit(int32_t t) {
    if (static_cast<std::size_t>(t) >= queued_.size()) queued_.resize(t + 1, false);
    if (queued_[t]) return;
    queued_[t] = true;
    work_.push_back(t);
  }

  void Repair() {
    for (int32_t t = 0; t < static_cast<int32_t>(tin_.Triangles().size()); ++t) Revisit(t);
    // Every repair removes a bad edge or adds a corner, so the work ends; the cap only guards
    // against moves that trade bad edges back and forth.
    const std::size_t most = 16 * static_cast<std::size_t>(surface_.grid.corners) * surface_.grid.corners;
    std::size_t steps = 0;
    while (!work_.empty() && steps < most) {
      const int32_t t = work_.front();
      work_.pop_front();
      queued_[t] = false;
      for (int k = 0; k < 3; ++k) {
        if (!Bad(t, k)) continue;
        ++steps;
        // A flip turned back leaves t and u the same two triangles, perhaps each in the other's place.
        const int32_t u = tin_.Triangles()[t].n[k];
        const bool mended = MoveVertices(t, k, false) || FlipEdge(t, k) ||
                            MoveVertices(t, SharedEdge(t, u), true) || Refine(t, u);
        if (mended) Revisit(t);
        break;
      }
      if (progress_ && steps % 256 == 0) progress_->StopIfCancelled();
    }
  }

  CleanGround Result() const {
    const auto& triangles = tin_.Triangles();
    for (int32_t t = 0; t < static_cast<int32_t>(triangles.size()); ++t) {
      for (int k = 0; k < 3; ++k) {
        if (!Bad(t, k)) continue;
        const TinVertex& a = tin_.Vertices()[triangles[t].v[k]];
        throw CleanGroundFailed(
            "the clean ground cannot be made " + Place(a.i, a.j) + ": two faces fold by " +
            Degrees(surface_.FoldAt(tin_, t, k).degrees) + " degrees, neither one plane nor the minimum " +
            Degrees(surface_.settings.minFoldDegrees) + "; raise the tolerance or lower the minimum fold");
      }
    }
    CleanGround ground;
    ground.largestError = surface_.LargestError(tin_);
    if (ground.largestError > surface_.Limit()) {
      throw CleanGroundFailed("the clean ground misses a corner by " + Degrees(ground.largestError) +
                              " units, more than the tolerance; raise the tolerance");
    }
    for (const TinVertex& v : tin_.Vertices()) ground.vertices.push_back({v.i, v.j, static_cast<float>(v.z)});
    for (int32_t t = 0; t < static_cast<int32_t>(triangles.size()); ++t)
      ground.faces.push_back({triangles[t].v, surface_.Material(tin_, t)});
    ground.border = Border();
    return ground;
  }

  std::vector<int32_t> Border() const {
    const int last = surface_.grid.corners - 1;
    std::vector<int32_t> border;
    auto add = [&](int i, int j) {
      if (tin_.VertexAt(i, j) >= 0) border.push_back(tin_.VertexAt(i, j));
    };
    for (int i = 0; i < last; ++i) add(i, 0);
    for (int j = 0; j < last; ++j) add(last, j);
    for (int i = last; i > 0; --i) add(i, last);
    for (int j = last; j > 0; --j) add(0, j);
    return border;
  }

  GroundSurface surface_;
  GroundTin tin_;
  Progress* progress_;
  std::deque<int32_t> work_;
  std::vector<bool> queued_;
};
}  // namespace

std::string CleanGroundSettingsProblem(const CleanGroundSettings& settings) {
  if (!(settings.tolerance > 0) || !(settings.tolerance <= kLargestCleanGroundTolerance)) {
    return "the tolerance must be a number of units above 0 and at most " +
           std::to_string(static_cast<int>(kLargestCleanGroundTolerance));
  }
  if (!(settings.minFoldDegrees >= kSmallestMinFold) || !(settings.minFoldDegrees <= kLargestMinFold))
    return "the minimum fold must be a number of degrees from 0.001 to 10";
  return {};
}

GroundGrid GroundGridOf(const TerrainMesh& mesh, const GroundLayers& layers) {
  GroundGrid grid;
  const int n = mesh.GridSize();
  grid.corners = n + 1;
  grid.cellSize = mesh.CellSize();
  grid.heights.reserve(static_cast<std::size_t>(grid.corners) * grid.corners);
  for (int i = 0; i <= n; ++i) {
    for (int j = 0; j <= n; ++j) grid.heights.push_back(mesh.CornerPosition(i, j).y);
  }
  if (!layers.empty()) {
    grid.layers = static_cast<int>(layers.size()) + 1;
    for (int layer = 0; layer < grid.layers; ++layer) {
      for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= n; ++j)
          grid.weights.push_back(static_cast<uint8_t>(LayerWeight(layers, layer, WeightIndex(i, j))));
      }
    }
  }
  return grid;
}

CleanGround BuildCleanGround(const GroundGrid& grid, const CleanGroundSettings& settings,
                             Progress* progress) {
  if (const std::string problem = CleanGroundSettingsProblem(settings); !problem.empty())
    throw std::invalid_argument(problem);
  const std::size_t count = static_cast<std::size_t>(std::max(grid.corners, 0)) * std::max(grid.corners, 0);
  if (grid.corners < 2 || grid.heights.size() != count || !(grid.cellSize > 0) ||
      (!grid.weights.empty() && grid.weights.size() != count * grid.layers)) {
    throw std::invalid_argument("the ground to triangulate is not a square grid of heights");
  }
  for (std::size_t c = 0; c < count; ++c) {
    if (!std::isfinite(grid.heights[c])) {
      const int i = static_cast<int>(c / grid.corners), j = static_cast<int>(c % grid.corners);
      throw std::invalid_argument("the ground's height " + Place(i, j) + " is not a finite number");
    }
  }
  return Builder(grid, settings, progress).Build();
}

std::vector<CleanGroundEdge> CleanGroundEdges(const CleanGround& ground, float cellSize) {
  std::vector<std::pair<int32_t, int32_t>> pairs;
  for (const CleanGroundFace& face : ground.faces) {
    for (int k = 0; k < 3; ++k) {
      const int32_t a = face.vertices[k], b = face.vertices[(k + 1) % 3];
      pairs.emplace_back(std::min(a, b), std::max(a, b));
    }
  }
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  auto point = [&](int32_t v) {
    const CleanGroundVertex& c = ground.vertices[v];
    return std::array<float, 3>{static_cast<float>(double(c.i) * cellSize), c.z,
                                static_cast<float>(double(c.j) * cellSize)};
  };
  std::vector<CleanGroundEdge> edges;
  edges.reserve(pairs.size());
  for (const auto& [a, b] : pairs) edges.push_back({point(a), point(b)});
  return edges;
}
