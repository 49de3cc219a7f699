// Objects joined to the ground: the level's space less each closed object's solid, so that the
// ground inside a sunk object is cut away, its buried faces go, and its faces above ground meet
// the ground along the cut. Objects overlapping each other are joined with each other too. The
// result is closed with the sky when sealed, no two of its faces cross, and no edge has more than
// two faces. The booleans are exact (ExactGeometry.h); the cut's new corners are rounded to the
// file's single precision.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "export/LevelMesh.h"
#include "platform/Progress.h"

// The level as BuildLevelMesh builds it with its objects, each closed object joined to the ground.
// An object that cannot be joined (open, crossing itself, touching another only along an edge) is
// kept as it is and named in the mesh's `unjoined` with why, which the level check lists. Cut
// faces keep their material and texture values, taken where each new corner lies on the face it
// came from. Raises what BuildLevelMesh raises, and WorkCancelled when `progress` asks.
LevelMesh BuildJoinedLevelMesh(const ELandScape& landscape, const GroundLayers& ground,
                               const std::vector<std::unique_ptr<EObject>>& objects,
                               const LevelOptions& options, const std::string& path, Progress& progress);

// The level the export writes with `options`: joined when they ask, as BuildLevelMesh otherwise.
// A join here runs unwatched on the caller's thread.
LevelMesh BuildCheckedLevelMesh(const ELandScape& landscape, const GroundLayers& ground,
                                const std::vector<std::unique_ptr<EObject>>& objects,
                                const LevelOptions& options, const std::string& path);
