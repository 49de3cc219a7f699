/*
 * Builds four made-up height fields, reduces each to a ground mesh with BuildCleanGround, turns
 * the mesh back into the numbers a file would carry, and hands them to CheckCleanGroundRules.
 * Ground makes the grids, Written rebuilds points, triangles and materials from the mesh, and the
 * Figures test prints triangle count, largest error and smallest fold for each field. It then
 * fails once for every rule the report lists as broken.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "CleanGroundRules.h"
#include "export/CleanGround.h"
#include "platform/NumStr.h"
#include "terrain/HeightLevels.h"

namespace {
constexpr int kCorners = 80;

// A ground of 16-bit levels from heights(i, j) in units.
GroundGrid Ground(const std::function<double(int, int)>& heights, int corners = kCorners) {
  GroundGrid grid;
  grid.corners = corners;
  grid.cellSize = 300;
  for (int i = 0; i < corners; ++i) {
    for (int j = 0; j < corners; ++j) {
      // Units are scaled by FineStepsPerLevel / 12 and rounded to a fine level. Heights at or
      // below zero land on level 0, and anything past the 16-bit top is held at 65535.
      const double level = std::clamp(std::round(heights(i, j) * FineStepsPerLevel / 12), 0.0, 65535.0);
      grid.heights.push_back(HeightOfFineLevel(static_cast<int>(level)));
    }
  }
  return grid;
}

// Going through the plain-decimal text form makes the checker see each value as it would be
// printed, not the float in memory.
double Read(float value) { return std::stod(NumStr(value, NumForm::PlainDecimal)); }

WrittenGround Written(const CleanGround& ground, float cellSize) {
  WrittenGround written;
  for (const CleanGroundVertex& v : ground.vertices) {
    // A vertex's position is its grid index times the cell size. For example, index 3 at cell size
    // 300 gives 900, narrowed to float before it is read back.
    written.points.push_back({Read(static_cast<float>(double(v.i) * cellSize)),
                              Read(static_cast<float>(double(v.j) * cellSize)), Read(v.z)});
  }
  for (const CleanGroundFace& f : ground.faces) {
    written.triangles.push_back({f.vertices[0], f.vertices[1], f.vertices[2]});
    written.materials.push_back(f.material);
  }
  return written;
}

double Hills(int i, int j) {
  return 1500 + 500 * std::sin(i * 0.08) * std::cos(j * 0.06) + 300 * std::sin((i + 2 * j) * 0.04);
}
double Dunes(int i, int j) { return 800 + 300 * std::sin(i * 0.35 + 0.4 * std::sin(j * 0.2)) + 2 * j; }
// Ramp rises 25 per row, from 100 at row 0 to 2075 at row 79.
double Ramp(int i, int) { return 100 + 25.0 * i; }
double Flat(int, int) { return 600; }

TEST(CleanGround, Figures) {
  const CleanGroundSettings settings;
  for (auto [name, heights] : std::vector<std::pair<const char*, double (*)(int, int)>>{
           {"hills", Hills}, {"dunes", Dunes}, {"ramp", Ramp}, {"flat", Flat}}) {
    const GroundGrid grid = Ground(heights);
    const CleanGround ground = BuildCleanGround(grid, settings);
    const RuleReport report = CheckCleanGroundRules(Written(ground, grid.cellSize), grid, settings);
    std::printf("%s: %zu triangles, largest error %.3f, smallest fold %.4f\n", name, ground.faces.size(),
                report.largestError, report.smallestFold);
    // Each broken rule is its own failure, and the loop still goes on, so every figure is
    // reported.
    for (const std::string& b : report.broken) ADD_FAILURE() << name << ": " << b;
  }
}
}  // namespace
