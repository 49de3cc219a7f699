// A model read from another format and turned into ours, held in memory until it is written:
// nothing of it touches the disk before WriteImportedModel.
#pragma once

#include <string>
#include <vector>

#include "objects/ModelFile.h"

// Which axis of the source points up. FromFile takes what the file records, or the format's
// usual axis when it records none (Y for OBJ, glTF and FBX, Z for the others).
enum class SourceUpAxis { FromFile, Y, Z };

// A picture to be copied beside the written model.
struct ImportedTexture {
  std::string fileName;  // proposed name of the copy, without folders ("wall.png")
  std::string bytes;     // the picture file as it will be written
};

struct ImportedModel {
  std::string source;  // the file read
  // Triangles in our model frame at scale 1 (Y up, texture coordinates as drawn) and the name.
  // Its Textures stay empty: their paths depend on where the model is written.
  ModelFile model;
  // Texture k (from 1) of the triangles' texture numbers; 0 names none (drawn untextured).
  std::vector<ImportedTexture> textures;
  // Pictures the materials name that could not be found, as named; their triangles are drawn
  // untextured.
  std::vector<std::string> missingTextures;
  std::string upAxis;            // how the up axis was chosen, for display: "Y, the format's usual axis"
  D3DVECTOR boxMin{}, boxMax{};  // bounds of all positions at scale 1
};
