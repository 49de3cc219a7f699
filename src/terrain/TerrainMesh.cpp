/*
 * Builds the terrain's faces from a height array and keeps a height band for each cell and each
 * row of cells beside them. BuildMesh sizes the three arrays and then rebuilds the whole grid
 * through RebuildCells. For each cell, BuildCell sets the positions, then the normals, then the
 * slope shading, then the band. The normals read the positions, and the shading and band read the
 * normals, so this order is required. A row's band is recomputed after its cells. VertexList
 * flattens the faces in storage order.
 */
#include "terrain/TerrainMesh.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/VectorMath.h"

namespace {
// Corner (i, j) sits at X = i·s, Z = j·s with height heights[i][j]. Its texture coordinates are u
// = j/n and v = i/n, so the grid spans 0..1; for example, n = 80 and i = 40 give v = 0.5.
LitVertex Corner(const HeightArray& heights, int i, int j, int n, float s) {
  return MakeVertex(static_cast<float>(double(i) * s), heights[i][j], static_cast<float>(double(j) * s),
                    static_cast<float>(double(j) / n), static_cast<float>(double(i) / n));
}

D3DVECTOR Position(const LitVertex& v) { return {v.x, v.y, v.z}; }

HeightBand BandOf(const TerrainFace& f) {
  // Only vertices 0, 1, 2 and 5 are read, because 3 and 4 repeat 0 and 2.
  const auto [low, high] = std::minmax({f.Vert[0].y, f.Vert[1].y, f.Vert[2].y, f.Vert[5].y});
  // Turns the 0.1 perpendicular tolerance into a vertical one on the steeper triangle: a normal Y
  // of 0.5 gives a reach of 0.2, and a normal Y of 0 makes it infinite.
  const double reach = 0.1 / std::min(f.Normal1.y, f.Normal2.y);
  return {static_cast<float>(low - reach), static_cast<float>(high + reach)};
}
}  // namespace

uint32_t SlopeGrey(float normalY) {
  // Rounds half to even, so Y = 1 gives 255 and Y = 0.5 gives 127.5, which becomes 128. The byte
  // is repeated in the three low bytes: 128 packs to 0x808080.
  auto g = static_cast<uint32_t>(RoundHalfEven(double(normalY) * 255));
  return g + 256 * g + 65536 * g;
}

void TerrainMesh::BuildMesh(const HeightArray& heights, int gridSize, float cellSize) {
  // A grid of n cells reads n + 1 corner rows and columns, so n must leave room in HeightsSize
  // rows.
  if (gridSize < 1 || gridSize >= HeightsSize) {
    throw std::out_of_range("terrain grid of " + std::to_string(gridSize) + " cells per side (1.." +
                            std::to_string(HeightsSize - 1) + " allowed)");
  }
  cellSize_ = cellSize;
  gridSize_ = static_cast<int16_t>(gridSize);
  // assign value-initialises every face, dropping any previous grid, before the full rebuild
  // overwrites them.
  faces_.assign(static_cast<std::size_t>(gridSize) * gridSize, TerrainFace{});
  bands_.resize(faces_.size());
  rowBands_.resize(gridSize);
  RebuildCells(heights, CellBlock{1, 1, gridSize, gridSize});
}

void TerrainMesh::RebuildCells(const HeightArray& heights, const CellBlock& cells) {
  // The block is clipped to rows and columns 1..gridSize_; a block that ends up empty changes
  // nothing.
  const CellBlock block = cells.ClippedTo(1, gridSize_);
  if (block.Empty()) return;
  for (int a = block.row0; a <= block.row1; ++a) {
    for (int b = block.col0; b <= block.col1; ++b) BuildCell(heights, a, b);
    // UpdateRowBand scans the whole row, so cells outside the block still count in the row's band.
    UpdateRowBand(a);
  }
}

void TerrainMesh::BuildCell(const HeightArray& heights, int a, int b) {
  const int n = gridSize_;
  const float s = cellSize_;
  TerrainFace& f = Face(a, b);
  f.Vert[0] = Corner(heights, a - 1, b - 1, n, s);  // P00
  // Triangle 2 shares the diagonal P00–P11 with triangle 1, so its first and middle vertices copy
  // triangle 1's.
  f.Vert[3] = f.Vert[0];
  f.Vert[1] = Corner(heights, a, b - 1, n, s);  // P10
  f.Vert[2] = Corner(heights, a, b, n, s);      // P11
  f.Vert[4] = f.Vert[2];
  f.Vert[5] = Corner(heights, a - 1, b, n, s);  // P01
  // The normals read the positions just set, and ShadeCell and BandOf read the normals, so these
  // calls must stay in this order.
  ComputeNormals(a, b);
  ShadeCell(f);
  bands_[Index(a, b)] = BandOf(f);
}

void TerrainMesh::UpdateRowBand(int a) {
  // rowBands_ is 0-based while row numbers are 1-based; the band starts from column 1 and widens
  // over columns 2..n.
  HeightBand& row = rowBands_[a - 1];
  row = bands_[Index(a, 1)];
  for (int b = 2; b <= gridSize_; ++b) {
    const HeightBand& cell = bands_[Index(a, b)];
    row = {std::min(row.low, cell.low), std::max(row.high, cell.high)};
  }
}

HeightBand TerrainMesh::BandOver(const CellBlock& cells) const {
  // Starts from the first cell, which is why the block must not be empty; that cell is then
  // compared with itself, which does no harm.
  HeightBand band = Band(cells.row0, cells.col0);
  for (int a = cells.row0; a <= cells.row1; ++a) {
    for (int b = cells.col0; b <= cells.col1; ++b) {
      band = {std::min(band.low, Band(a, b).low), std::max(band.high, Band(a, b).high)};
    }
  }
  return band;
}

D3DVECTOR TerrainMesh::CornerPosition(int i, int j) const {
  // Corner (i, j) is P00 of face (i + 1, j + 1); on the last row or column a neighbour's corner.
  const int n = gridSize_;
  const int a = std::min(i + 1, n), b = std::min(j + 1, n);
  static constexpr int vertexOf[2][2] = {{0, 5}, {1, 2}};  // [i past the face][j past the face]
  // For example, i = n with j < n uses face (n, j + 1) and vertex 1 (P10), which is corner (n, j).
  // When both equal n, vertex 2 (P11) of face (n, n) is used.
  return Position(Face(a, b).Vert[vertexOf[i == n][j == n]]);
}

void TerrainMesh::ShadeSlopes() {
  for (TerrainFace& f : faces_) ShadeCell(f);
}

void TerrainMesh::ShadeCell(TerrainFace& f) {
  const uint32_t grey1 = SlopeGrey(f.Normal1.y), grey2 = SlopeGrey(f.Normal2.y);
  // Triangle 1's three vertices take the grey of Normal1, and triangle 2's take the grey of
  // Normal2.
  for (int k = 0; k < 3; ++k) f.Vert[k].color = grey1;
  for (int k = 3; k < 6; ++k) f.Vert[k].color = grey2;
}

void TerrainMesh::ComputeNormals(int a, int b) {
  TerrainFace& f = Face(a, b);
  const D3DVECTOR p00 = Position(f.Vert[0]), p10 = Position(f.Vert[1]), p11 = Position(f.Vert[2]),
                  p01 = Position(f.Vert[5]);
  // The operand order makes the normal point up: on level ground (P11−P10)×(P11−P00) = (0, s², 0),
  // and triangle 2's cross gives the same.
  f.Normal1 = VecNormalize(VecCross(VecSubtract(p11, p10), VecSubtract(p11, p00)));
  f.Normal2 = VecNormalize(VecCross(VecSubtract(p01, p00), VecSubtract(p11, p00)));
}

std::vector<LitVertex> TerrainMesh::VertexList() const {
  std::vector<LitVertex> list;
  // Six vertices per face, plus the two trailing vertices appended below.
  list.reserve(faces_.size() * 6 + 2);
  for (const TerrainFace& f : faces_) list.insert(list.end(), std::begin(f.Vert), std::end(f.Vert));
  // resize appends two value-initialised vertices after the faces.
  list.resize(list.size() + 2);
  return list;
}
