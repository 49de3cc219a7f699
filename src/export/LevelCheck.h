// The level check: what the game's model compiler refuses or mishandles in a level, found before
// the file is written. Each check reads the level as the level export writes it (LevelMesh) and
// lists its problems, each with where it is and what to do about it.
//
// Distances are in the file's units; the compiler counts 100 of them as one world unit. The
// level export writes the scene's coordinates unscaled, so a scene unit is one file unit.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "export/LevelMesh.h"
#include "export/LevelTopology.h"

enum class ProblemSeverity { Error, Warning };

struct LevelProblem {
  std::string kind;  // one word for the check: "degenerate", "coplanar", ...
  ProblemSeverity severity = ProblemSeverity::Error;
  std::string where;                   // "cell (12, 40) triangle 1", "material \"brick\"", "the level"
  std::string what;                    // what is wrong and what to do
  std::vector<std::size_t> triangles;  // the mesh's triangles to show
  LevelPoint at;                       // a point to look at, in the file's axes
};

// The compiler's limits the checks stand for.
inline constexpr double kMergeDistance = 0.1;            // corners closer than this become one
inline constexpr double kLevelReach = 1500 * 100;        // ±1500 world units from the origin
inline constexpr std::size_t kMostTriangles = 16384;     // in one export
inline constexpr std::size_t kLongestMaterialName = 31;  // characters
// A material name's characters the compiler reads as flags for the surface (two-sided,
// transparent, render or collision only, fog, ladder, breakable, sound, portal) rather than as
// part of the name; a leading '+' marks its own special materials such as the sky.
inline constexpr const char* kMaterialFlagCharacters = "%#!*@$^-&.";

// A level's problems are listed by kind, at most this many of one kind and then one summary.
inline constexpr std::size_t kProblemsListedPerKind = 100;

struct LevelCheckSettings {
  // Adjacent faces whose planes differ by less than this (and are not one plane) are "nearly
  // coplanar". The default and why: see the README.
  double coplanarDegrees = 0.1;
};

// The checks, each on its own.
std::vector<LevelProblem> FindDegenerateTriangles(const LevelMesh& mesh);
std::vector<LevelProblem> FindNearlyCoplanarFaces(const LevelMesh& mesh, const LevelTopology& topology,
                                                  double thresholdDegrees);
std::vector<LevelProblem> FindMergedVertices(const LevelMesh& mesh, const LevelTopology& topology);
std::vector<LevelProblem> FindOutOfReach(const LevelMesh& mesh);
std::vector<LevelProblem> FindTooManyTriangles(const LevelMesh& mesh);
std::vector<LevelProblem> FindMaterialNameProblems(const LevelMesh& mesh);
// Every edge of a sealed level, and every edge of an object's triangle in any level, must have
// exactly two faces, running it opposite ways; each problem names the edge by its corners.
std::vector<LevelProblem> FindOpenVolume(const LevelMesh& mesh, const LevelTopology& topology);
std::vector<LevelProblem> FindMissingModels(const LevelMesh& mesh);
// Objects the join to the ground left as they were (kind "join"), each with why.
std::vector<LevelProblem> FindUnjoinedObjects(const LevelMesh& mesh);

// Every check, errors first, each kind listed up to kProblemsListedPerKind and then summed up.
std::vector<LevelProblem> CheckLevel(const LevelMesh& mesh, const LevelCheckSettings& settings = {});

// "kind: where: what", the batch tool's line.
std::string ProblemLine(const LevelProblem& problem);
bool HasErrors(const std::vector<LevelProblem>& problems);
