// The terrain's cells: a GridSize × GridSize array of faces built from a height array, each
// face two triangles with their unit normals and slope-shaded vertex colours.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/D3DTypes.h"
#include "terrain/GridBlock.h"

// Heights(r, c) at image row r, column c; only rows and columns 0..GridSize are read.
inline constexpr int HeightsSize = 81;
using HeightArray = std::array<std::array<float, HeightsSize>, HeightsSize>;

// One cell. Vert[0..2] is triangle 1 (P00, P10, P11), Vert[3..5] triangle 2 (P00, P11, P01);
// the diagonal runs from P00 to P11.
struct TerrainFace {
  LitVertex Vert[6];
  D3DVECTOR Normal1;  // triangle 1, Y ≥ 0
  D3DVECTOR Normal2;  // triangle 2, Y ≥ 0
};
static_assert(sizeof(TerrainFace) == 168);

// Heights between which a point above a cell lies when it is within 0.1 of the cell's
// triangles: the lowest and highest corner, widened by 0.1 measured vertically on the steeper
// triangle. Lets a ray pass by cells it stays clear above or below.
struct HeightBand {
  float low = 0, high = 0;
};

class TerrainMesh {
 public:
  // Rebuilds every face: cell (a, b) spans world X (a−1)·cellSize..a·cellSize and Z
  // (b−1)·cellSize..b·cellSize; corner heights come from `heights`. gridSize is 1..80.
  void BuildMesh(const HeightArray& heights, int gridSize, float cellSize);

  // Rebuilds only `cells` (clipped to the grid) from `heights`, as BuildMesh would: positions,
  // normals, slope shading and height bands, and the bands of their rows.
  void RebuildCells(const HeightArray& heights, const CellBlock& cells);

  // Colours every triangle the grey of its slope, as BuildMesh leaves it.
  void ShadeSlopes();

  bool Empty() const { return faces_.empty(); }
  int16_t GridSize() const { return gridSize_; }
  float CellSize() const { return cellSize_; }

  // Face (a, b), both 1-based and inside the grid (not checked). Callers change colours only;
  // positions and normals stay as BuildMesh made them.
  TerrainFace& Face(int a, int b) { return faces_[Index(a, b)]; }
  const TerrainFace& Face(int a, int b) const { return faces_[Index(a, b)]; }

  const HeightBand& Band(int a, int b) const { return bands_[Index(a, b)]; }
  // The band of a whole row of cells.
  const HeightBand& RowBand(int a) const { return rowBands_[a - 1]; }
  // The band holding every cell of `cells` (not empty, inside the grid).
  HeightBand BandOver(const CellBlock& cells) const;
  // Grid corner (i, j), both 0..GridSize.
  D3DVECTOR CornerPosition(int i, int j) const;

  // The face vertices in list order (row a, then column b, then vertex k) followed by two
  // zero vertices: the contents of the terrain's vertex buffer.
  std::vector<LitVertex> VertexList() const;

 private:
  std::size_t Index(int a, int b) const { return static_cast<std::size_t>(a - 1) * gridSize_ + (b - 1); }
  void BuildCell(const HeightArray& heights, int a, int b);
  void ComputeNormals(int a, int b);
  void ShadeCell(TerrainFace& f);
  void UpdateRowBand(int a);

  float cellSize_ = 0;
  int16_t gridSize_ = 0;
  std::vector<TerrainFace> faces_;
  std::vector<HeightBand> bands_;
  std::vector<HeightBand> rowBands_;
};

// The packed grey of a triangle whose unit normal has the given Y: level faces are white.
uint32_t SlopeGrey(float normalY);
