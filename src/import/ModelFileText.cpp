#include "import/ModelFileText.h"

#include <charconv>

namespace {
// The longest shortest form of a float is 15 characters ("-1.17549435e-38"); a record holds 15
// of them, a texture number and its separators.
constexpr std::size_t kLongestRecord = 1 + 15 * 16 + 7 + 2;

char* Number(char* at, char* end, float value) {
  *at++ = ',';
  return std::to_chars(at, end, value).ptr;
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
      at = Number(at, end, v.x * scale);
      at = Number(at, end, v.z * scale);
      at = Number(at, end, v.y * scale);
    }
    for (int j = 0; j < 3; ++j) {
      at = Number(at, end, t.tv[j]);
      at = Number(at, end, t.tu[j]);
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
