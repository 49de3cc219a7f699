// Where placing commands put objects: the ground under a point, the grid, the drop onto the
// terrain and the layout of pasted records.
#pragma once

#include <optional>
#include <vector>

#include "platform/D3DTypes.h"
#include "project/ProjectRecords.h"

class ELandScape;
class EObject;

// The grid sizes one can snap to; a terrain cell is 300.
inline constexpr int GridSizes[] = {25, 50, 100, 150, 300};
// How far Duplicate puts the copies along x without a grid.
inline constexpr double DuplicateStep = 300;

// The multiple of `grid` nearest to `value` (halves away from zero); exact in single precision
// for every value a project holds.
double SnapToGrid(double value, double grid);

// The terrain height under (x, z), the terrain repeating endlessly as the view shows it; nothing
// before the terrain is built. Leaves the terrain's own cell tracking alone.
std::optional<float> GroundHeightAt(const ELandScape& land, double x, double z);

// How far `object` must move up (or down, negative) for the lowest point of its drawn model to
// rest on the terrain height under its position; nothing where there is no ground.
std::optional<double> DropToGroundShift(const EObject& object, const ELandScape& land);

// Moves the records together so that the middle of their positions' box lies on `point`; with a
// grid, each x and z then lands on the nearest multiple of it.
void CentreRecordsOn(std::vector<ObjectRecord>& records, const D3DVECTOR& point, std::optional<double> grid);
