// Which triangles of a level share corners and edges: the level's distinct points and, for each,
// the triangles that have a corner there. What the level check's neighbour and edge tests read.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "export/LevelMesh.h"

struct LevelTopology {
  std::vector<LevelPoint> points;                 // distinct corner positions
  std::vector<std::array<int32_t, 3>> cornerIds;  // per triangle, the points of its corners
  std::vector<int32_t> firstAt,
      trianglesAt;  // triangles at point p: trianglesAt[firstAt[p] .. firstAt[p + 1])

  // The triangles other than `t` that have an edge from point u to point v (`sameWay`) or from v
  // to u (`otherWay`).
  void TrianglesOnEdge(int32_t t, int32_t u, int32_t v, std::vector<int32_t>& sameWay,
                       std::vector<int32_t>& otherWay) const;
};

// Corners at exactly the same place (0 and -0 alike) are one point.
LevelTopology BuildTopology(const LevelMesh& mesh);
