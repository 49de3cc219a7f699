// Faces of a level that cross or lie on each other, which the compiler refuses in collision
// geometry. Every pair with an object's triangle in it is tested: objects against themselves,
// each other, the ground and the sky. The ground and the sky alone are a height field and walls
// standing on its border, which meet only along their shared edges.
#pragma once

#include <vector>

#include "export/LevelCheck.h"

// Kind "crossing" for faces in different planes that meet other than at shared corners or a
// shared edge, "overlap" for faces in one plane that cover some of the same area; both errors.
std::vector<LevelProblem> FindCrossingFaces(const LevelMesh& mesh);
