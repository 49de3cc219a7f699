// The clean ground: the terrain's heights as a new triangulation the game's compiler takes
// without its nearly-coplanar warning, in far fewer triangles than the grid's.
//
// Rules the result keeps, each read from the coordinates as the level file writes them (single
// precision, seven significant digits):
// - two faces sharing an edge lie in one plane (they fold by less than kSamePlaneDegrees) or fold
//   by at least the minimum fold;
// - every grid corner lies within the tolerance of the ground, measured straight up or down;
// - vertices are grid corners, so no two are closer than a cell and no face is degenerate, and
//   the faces meet edge to edge (no corner inside another face's edge);
// - a face covering grid corners whose heaviest layers differ is split as far as the grid allows,
//   so faces of different materials are never merged into one.
//
// How: greedy insertion (the corner farthest from the surface joins a Delaunay triangulation
// until every corner is within the tolerance), then repairs of the folds that are
// neither flat nor folded enough: a vertex is moved up or down within the tolerance to make its
// faces one plane or fold them further, an edge is turned, the move is shared between two or all
// four corners of the edge, or, where none helps, the corner farthest from the two faces (or from
// the faces around them) is added. Nearly every fold is mended by a move: the result has hardly
// more triangles than greedy insertion alone. A small tolerance with a large minimum fold can
// leave a place no move mends (a small face's fold asks more of its corners than the tolerance
// allows); the build then says where.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "terrain/GroundLayers.h"

class Progress;
class TerrainMesh;

struct CleanGroundSettings {
  double tolerance = 2.0;       // largest vertical distance of a grid corner from the ground
  double minFoldDegrees = 0.1;  // the level check's nearly-coplanar threshold
};

inline constexpr double kLargestCleanGroundTolerance = 1000;
inline constexpr double kSmallestMinFold = 0.001, kLargestMinFold = 10;
// Faces folding by less than this are one plane.
inline constexpr double kSamePlaneDegrees = 0.0001;

// What is wrong with the settings, in the user's words; empty when they are usable.
std::string CleanGroundSettingsProblem(const CleanGroundSettings& settings);

// The ground to triangulate: `corners` × `corners` heights `cellSize` apart, corner (i, j) at
// file x = i · cellSize, y = j · cellSize. `weights` holds, per layer from layer 0, the layer's
// weight at every corner ([layer][i · corners + j]); empty for a ground of one material.
struct GroundGrid {
  int corners = 0;
  float cellSize = 0;
  std::vector<float> heights;  // [i · corners + j]
  int layers = 1;
  std::vector<uint8_t> weights;

  float Height(int i, int j) const { return heights[static_cast<std::size_t>(i) * corners + j]; }
};

// The terrain's corners as the level export writes them, with the layers' weights.
GroundGrid GroundGridOf(const TerrainMesh& mesh, const GroundLayers& layers);

struct CleanGroundVertex {
  int32_t i = 0, j = 0;  // its grid corner
  float z = 0;           // its height, exactly as written
};

struct CleanGroundFace {
  std::array<int32_t, 3> vertices{};  // counter-clockwise seen from above
  int32_t material = 0;               // the layer
};

struct CleanGround {
  std::vector<CleanGroundVertex> vertices;
  std::vector<CleanGroundFace> faces;
  // The vertices on the grid's border, walked as the terrain's own border edges run: along j = 0
  // with rising i, then i = last with rising j, then back along j = last and i = 0.
  std::vector<int32_t> border;
  double largestError = 0;  // of any grid corner
};

// Raised when repairs cannot meet the rules: says where and by how much.
class CleanGroundFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raises CleanGroundFailed, std::invalid_argument for unusable settings or grid, and with
// `progress` WorkCancelled once cancel is asked.
CleanGround BuildCleanGround(const GroundGrid& grid, const CleanGroundSettings& settings,
                             Progress* progress = nullptr);

// The clean ground's edges, each once, as pairs of points in the scene's axes (x, height, z):
// what the 3D view draws over the terrain to show the export mesh.
struct CleanGroundEdge {
  std::array<float, 3> from{}, to{};
};
std::vector<CleanGroundEdge> CleanGroundEdges(const CleanGround& ground, float cellSize);
