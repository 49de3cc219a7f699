#include "import/ModelFileText.h"

#include <charconv>

namespace {
void Number(std::string& out, float value) {
  char digits[32];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out += ',';
  out.append(digits, end);
}

void Quoted(std::string& out, const char* tag, const std::string& text) {
  out += tag;
  out += ",\"";
  out += text;
  out += "\"\r\n";
}
}  // namespace

std::string ModelFileText(const ModelFile& model, float scale) {
  NullProgress unwatched;
  return ModelFileText(model, scale, unwatched);
}

std::string ModelFileText(const ModelFile& model, float scale, Progress& progress) {
  constexpr std::size_t kTrianglesPerStep = 4096;
  std::string out;
  out.reserve(64 + model.Textures.size() * 64 + model.Triangles.size() * 160);
  Quoted(out, "A", model.Name);
  for (const ModelTexture& texture : model.Textures) Quoted(out, "M", texture.Path);
  std::size_t written = 0;
  for (const ModelTriangle& t : model.Triangles) {
    if (++written % kTrianglesPerStep == 0) {
      progress.SetFraction(static_cast<double>(written) / static_cast<double>(model.Triangles.size()));
      progress.StopIfCancelled();
    }
    out += 'T';
    // The file's third coordinate points up: ours is Y.
    for (const D3DVECTOR& v : t.Model) {
      Number(out, v.x * scale);
      Number(out, v.z * scale);
      Number(out, v.y * scale);
    }
    for (int j = 0; j < 3; ++j) {
      Number(out, t.tv[j]);
      Number(out, t.tu[j]);
    }
    out += ',';
    out += std::to_string(t.TexIndex);
    out += "\r\n";
  }
  progress.SetFraction(1);
  return out;
}
