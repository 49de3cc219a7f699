// A block of the terrain grid: the cells or corners a change touched, so that only they are
// rebuilt, relit and written to the vertex buffer.
#pragma once

#include <algorithm>

// Rows row0..row1 and columns col0..col1, both inclusive; empty when row1 < row0 or col1 < col0.
// Cells count from 1 (face (a, b)), grid corners from 0 (height (i, j)).
struct GridBlock {
  int row0 = 0, col0 = 0, row1 = -1, col1 = -1;

  bool Empty() const { return row1 < row0 || col1 < col0; }
  bool Contains(int row, int col) const { return row >= row0 && row <= row1 && col >= col0 && col <= col1; }
  // Grows to hold `other` as well.
  void Include(const GridBlock& other) {
    if (other.Empty()) return;
    if (Empty()) {
      *this = other;
      return;
    }
    row0 = std::min(row0, other.row0), col0 = std::min(col0, other.col0);
    row1 = std::max(row1, other.row1), col1 = std::max(col1, other.col1);
  }
  // The part inside rows and columns low..high.
  GridBlock ClippedTo(int low, int high) const {
    return {std::max(row0, low), std::max(col0, low), std::min(row1, high), std::min(col1, high)};
  }

  friend bool operator==(const GridBlock&, const GridBlock&) = default;
};

// Corners (i, j) from 0 and cells (a, b) from 1 of a grid; cell (a, b) has corners a−1..a, b−1..b.
using CornerBlock = GridBlock;
using CellBlock = GridBlock;

// The cells of a grid `gridSize` cells wide that have a corner in `corners`.
inline CellBlock CellsAround(const CornerBlock& corners, int gridSize) {
  if (corners.Empty()) return {};
  return CellBlock{corners.row0, corners.col0, corners.row1 + 1, corners.col1 + 1}.ClippedTo(1, gridSize);
}
