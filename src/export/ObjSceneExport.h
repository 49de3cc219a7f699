// The whole scene as a Wavefront OBJ file with its material library, so that a map can be
// looked at in any 3D tool: the terrain and every placed object as they stand, each texture a
// material of its own.
//
// Our world is left-handed with Y up; OBJ readers expect right-handed Y up, so Z is mirrored
// (which also turns our clockwise front faces into their counter-clockwise ones) and V counts
// from the bottom of the picture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "terrain/GroundLayers.h"

class ELandScape;
class EObject;

struct ObjSceneText {
  std::string obj;
  std::string mtl;
};

// `objPath` is where the OBJ will be written: the material library goes beside it under the same
// name with ".mtl", and texture paths are written relative to that folder. A terrain not yet
// built is left out. With ground `layers`, the terrain has one material per layer, named as in
// the JMS export and holding the layer's picture, and each triangle that of the JMS export.
ObjSceneText SceneObjText(const ELandScape& landscape, const std::vector<std::unique_ptr<EObject>>& objects,
                          const std::string& objPath, const GroundLayers& layers = {});

// The material library's path for `objPath`.
std::string MtlPathFor(const std::string& objPath);

// Writes both files atomically. Raises a FileError on failure; then neither file was changed,
// except that an earlier material library may have been replaced by the new one.
void ExportSceneObj(const ELandScape& landscape, const std::vector<std::unique_ptr<EObject>>& objects,
                    const std::string& objPath, const GroundLayers& layers = {});
