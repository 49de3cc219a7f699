#include "import/ModelFileText.h"

#include <charconv>

#include "platform/FloatText.h"

namespace {
// A record holds 15 floats, a texture number and their separators.
constexpr std::size_t kLongestRecord = 1 + 15 * (1 + kFloatTextMax) + 7 + 2;

char* Number(char* at, float value) {
  *at++ = ',';
  return ShortestFloatText(at, value);
}

void Quoted(std::string& out, const char* tag, const std::string& text) {
  out += tag;
  out += ",\"";
  out += text;
  out += "\"\r\n";
}
}  // namespace

std::string ModelFileHead(const std::string& name, const std::vector<ModelTexture>& textures) {
  std::string out;
  Quoted(out, "A", name);
  for (const ModelTexture& texture : textures) Quoted(out, "M", texture.Path);
  return out;
}

void AppendTriangleRecords(std::span<const ModelTriangle> triangles, float scale, std::string& out) {
  // Each record is made in a buffer of its own and appended whole: one append per record
  // instead of one per number.
  char record[kLongestRecord];
  char* const end = record + sizeof record;
  for (const ModelTriangle& t : triangles) {
    char* at = record;
    *at++ = 'T';
    // The file's third coordinate points up: ours is Y.
    for (const D3DVECTOR& v : t.Model) {
      at = Number(at, v.x * scale);
      at = Number(at, v.z * scale);
      at = Number(at, v.y * scale);
    }
    for (int j = 0; j < 3; ++j) {
      at = Number(at, t.tv[j]);
      at = Number(at, t.tu[j]);
    }
    *at++ = ',';
    at = std::to_chars(at, end, t.TexIndex).ptr;
    *at++ = '\r';
    *at++ = '\n';
    out.append(record, at);
  }
}

std::string ModelFileText(const ModelFile& model, float scale) {
  std::string out = ModelFileHead(model.Name, model.Textures);
  out.reserve(out.size() + model.Triangles.size() * kTypicalTriangleRecord);
  AppendTriangleRecords(model.Triangles, scale, out);
  return out;
}
