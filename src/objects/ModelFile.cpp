/*
 * Turns a model text file's bytes into its triangles, texture paths and name. The text is decoded
 * and scanned for binary data first. Then an ItemReader reads one tag at a time and the record's
 * fields until the text ends. A run of 4096 records may report progress and stop for cancellation.
 * ReadModelFile only adds the reading of the bytes.
 */
#include "objects/ModelFile.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/VectorMath.h"
#include "platform/FileError.h"
#include "platform/ItemReader.h"
#include "platform/Progress.h"
#include "platform/TextFile.h"

namespace {
// The texture list stops at the largest int16_t, the type of TexIndex.
constexpr int MaxTextures = std::numeric_limits<int16_t>::max();

// Model files are text; a control character means the user picked something else, which the
// record syntax alone would mostly skip as unknown tags.
void RejectBinary(const std::string& text, const std::string& fileName) {
  // Newlines are counted so the error names the line where binary data starts.
  int line = 1;
  for (unsigned char c : text) {
    if (c == '\n') ++line;
    bool control = (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F;
    if (control) throw FileError(fileName, line, "this is not a model text file (it holds binary data)");
  }
}

float ReadFloat(ItemReader& in, const char* what) {
  double value = in.ReadNumberToBlank(what);
  // Above FLT_MAX the cast to float would give infinity, so such numbers are refused instead.
  if (std::fabs(value) > FLT_MAX) {
    throw FileError(in.FileName(), in.Line(), std::string(what) + " is too large");
  }
  return static_cast<float>(value);
}

int16_t ReadTextureNumber(ItemReader& in) {
  double value = in.ReadNumberToBlank("a texture number");
  // Clamping to ±1e9 first keeps the rounding finite, so 1e12 becomes 1e9 and then fails the range
  // check below.
  double rounded = static_cast<double>(RoundHalfEven(std::fmax(std::fmin(value, 1e9), -1e9)));
  if (rounded < std::numeric_limits<int16_t>::min() || rounded > std::numeric_limits<int16_t>::max()) {
    throw FileError(in.FileName(), in.Line(), "the texture number must lie between -32768 and 32767");
  }
  return static_cast<int16_t>(rounded);
}

ModelTriangle ReadTriangle(ItemReader& in) {
  ModelTriangle t;
  // The file's third coordinate points up.
  for (D3DVECTOR& v : t.Model) {
    v.x = ReadFloat(in, "a coordinate");
    v.z = ReadFloat(in, "a coordinate");
    v.y = ReadFloat(in, "a coordinate");
  }
  for (int j = 0; j < 3; ++j) {
    t.tv[j] = ReadFloat(in, "a texture coordinate");
    t.tu[j] = ReadFloat(in, "a texture coordinate");
  }
  t.TexIndex = ReadTextureNumber(in);
  return t;
}

std::string UpperCase(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}
}  // namespace

ModelFile ParseModelFile(std::string bytes, const std::string& fileName, Progress* progress) {
  std::string text = DecodeTextFile(std::move(bytes), fileName, "model").text;
  RejectBinary(text, fileName);
  ItemReader in(std::move(text), fileName);
  ModelFile model;
  // A few hundred reports for the largest files; none for a small one.
  constexpr std::size_t RecordsPerReport = 4096;
  std::size_t records = 0;
  while (!in.AtEnd()) {
    // `records` counts only when there is a progress sink, so the first report comes after record
    // 4096.
    if (progress && ++records % RecordsPerReport == 0) {
      progress->SetFraction(in.ShareRead());
      progress->StopIfCancelled();
    }
    // Only ASCII letters are folded, so "t" and "T" both start a triangle.
    std::string tag = UpperCase(in.ReadText("a record tag"));
    if (tag == "T") {
      model.Triangles.push_back(ReadTriangle(in));
    } else if (tag == "M") {
      std::string path = in.ReadText("a texture path");
      // Checked before the push: the 32767th path is kept and the 32768th throws.
      if (model.Textures.size() == MaxTextures) {
        throw FileError(fileName, in.Line(), "a model may name at most 32767 textures");
      }
      model.Textures.push_back({std::move(path), in.Line()});
    } else if (tag == "P") {
      // The numbers are still read, so a malformed position fails like any other field.
      for (int i = 0; i < 3; ++i) ReadFloat(in, "a position");
    } else if (tag == "A") {
      model.Name = in.ReadText("the object's name");
    }
  }
  return model;
}

ModelFile ReadModelFile(const std::string& fullPath, Progress* progress) {
  return ParseModelFile(ReadTextFileBytes(fullPath, "model"), fullPath, progress);
}
