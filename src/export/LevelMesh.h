// A level as one triangle list, what the level export writes and the level check reads: the
// terrain as the terrain export writes it, optionally the placed objects as the object export
// writes them (each texture its own material), a sealing volume of sky around it and normals
// from the ground's shape.
//
// Positions and normals are in the file's axes: x and y across the ground (the scene's x and z),
// z up (the scene's y). Seen from above, a triangle's corners run counter-clockwise when it faces
// up; the normal of corners p0, p1, p2 is (p1 - p0) x (p2 - p0).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "export/CleanGround.h"
#include "export/JmsText.h"
#include "terrain/GroundLayers.h"

class ELandScape;
class EObject;

struct LevelPoint {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const LevelPoint&, const LevelPoint&) = default;
};

struct LevelCorner {
  LevelPoint position;
  JmsNormal normal;
  float first = 0;    // the first texture line
  double second = 0;  // the second texture line; written in single precision for terrain and sky
  // Corners with the same number here are the same in every value and share one vertex of the
  // file; -1: a vertex of its own.
  int32_t shared = -1;
};

enum class LevelPart : uint8_t { Terrain, Object, Sky };

struct LevelTriangle {
  std::array<LevelCorner, 3> corners;
  int32_t material = 0;
  LevelPart part = LevelPart::Terrain;
  // Where it comes from: terrain face (a, b) and its triangle `half` (1, 2), or with half 0 the
  // clean ground's face `owner` (from 1); object number
  // `owner` (from 1) and its triangle `item` (from 1); sky triangle `item` (from 1).
  int32_t owner = 0, item = 0;
  int8_t half = 0;
};

// With any option chosen, the ground's corners and the sky's are written once each and shared by
// the triangles meeting there, as the compiler would merge them: the file is a third the size.
struct LevelOptions {
  bool objects = false;      // merge the placed objects
  bool sealed = false;       // close the level with walls and a roof of sky
  float roofHeight = 0;      // the roof's height above the highest ground; above 0 when sealed
  bool trueNormals = false;  // normals from the shape instead of straight up
  // The ground as the clean triangulation of CleanGround.h, its corners always written once each;
  // sealed, the sky's walls stand on the ground's own border corners.
  bool cleanGround = false;
  CleanGroundSettings clean;
  bool joinObjects = false;  // with objects: each closed object cut into the ground (LevelJoin.h)
};

inline constexpr const char* kSkyMaterial = "+sky";

struct LevelMesh {
  std::vector<JmsMaterial> materials;
  int32_t groundMaterials = 0;  // the first materials are the ground's: its own, then its layers'
  std::vector<LevelTriangle> triangles;
  std::vector<std::string> objectNames;  // by object number from 1: what messages call them
  std::vector<int> missingModels;        // object numbers left out: their model could not be read
  // Objects the join left as they were, by number from 1, and why.
  std::vector<std::pair<int, std::string>> unjoined;
  bool sealed = false;
};

// Raises a FileError naming `path` when the terrain is not built, a number is not finite, the
// roof height is not above 0 or the clean ground cannot be made (where and by how much).
LevelMesh BuildLevelMesh(const ELandScape& landscape, const GroundLayers& ground,
                         const std::vector<std::unique_ptr<EObject>>& objects, const LevelOptions& options,
                         const std::string& path);

// The object alone as the object export writes it: its one material "bloodground". Raises a
// FileError naming `path` for a placeholder or a number that is not finite.
LevelMesh BuildObjectMesh(const EObject& object, const std::string& path);

// Gives each corner of triangles [first, end) the area-weighted normal of the faces among them at
// the same place that fold from its own face by less than 60 degrees: rounded shapes shade
// smooth, a box's corner keeps each side's own normal.
void SmoothNormalsByPosition(std::vector<LevelTriangle>& triangles, std::size_t first, std::size_t end);

// What messages call triangle `index` of `mesh`: "cell (12, 40)", "object 3 (tower) triangle 17".
std::string DescribeTriangle(const LevelMesh& mesh, std::size_t index);
