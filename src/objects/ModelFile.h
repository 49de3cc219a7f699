// The text model file (".vtr") written by the modelling package's exporter script.
//
// A stream of records, each a tag (compared without regard to case) and its fields:
//   T  nine coordinates, six texture coordinates, a texture number: one triangle
//   M  a texture image path relative to the program folder ("\textures\wall.bmp")
//   P  three numbers, read and ignored: placement comes from whoever adds the object
//   A  the object's name
// Any other field is skipped. The file's third coordinate points up; ours is Y, so each vertex
// is stored as (first, third, second). Of each texture pair the first number is V.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/D3DTypes.h"

class Progress;

struct ModelTriangle {
  std::array<D3DVECTOR, 3> Model;  // model-space positions, Y up
  std::array<float, 3> tu{}, tv{};
  int16_t TexIndex = 0;  // 1-based number of the texture among the file's "M" records
};

struct ModelTexture {
  std::string Path;  // the "M" text, a stored path
  int Line = 0;      // where the record is, for messages about the image
};

struct ModelFile {
  std::vector<ModelTriangle> Triangles;  // in file order
  std::vector<ModelTexture> Textures;    // in file order
  std::string Name;                      // the last "A" text; empty without one
};

// Parses the bytes of a model file (UTF-8 or Windows-1252, see TextFile.h). `fileName` is what
// error messages call the file. Raises a FileError with the line and the offending item on text
// that is not a model file: binary data, a record cut short, text where a number belongs, a
// number outside what its field holds. A large file reports its reading to `progress`, which may
// stop it (WorkCancelled).
ModelFile ParseModelFile(std::string bytes, const std::string& fileName, Progress* progress = nullptr);

// Reads and parses the file at `fullPath`.
ModelFile ReadModelFile(const std::string& fullPath, Progress* progress = nullptr);
