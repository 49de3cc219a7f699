#include "import/ImportTextures.h"

#include <assimp/material.h>
#include <assimp/scene.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/FileError.h"

namespace fs = std::filesystem;

namespace {
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// "%20" and the like, as glTF writes picture addresses.
std::string PercentDecoded(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Where the picture a material names lies: as written (relative to the model's folder), with
// Windows separators turned, decoded, and finally by its bare name in the model's folder or in
// a "textures" folder beside the model, matched without regard to case (models made on other
// machines often name paths of that machine, such as "D:\work\wood.jpg").
std::optional<fs::path> FindPicture(const std::string& reference, const fs::path& folder) {
  std::string slashed = reference;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  std::error_code ec;
  for (const std::string& candidate : {slashed, PercentDecoded(slashed)}) {
    fs::path p(candidate);
    fs::path full = p.is_absolute() ? p : folder / p;
    if (fs::is_regular_file(full, ec)) return full;
  }
  const std::string bare = Lower(fs::path(PercentDecoded(slashed)).filename().string());
  if (bare.empty()) return std::nullopt;
  for (const fs::path& place : {folder, folder / "textures"}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(place, ec)) {
      if (entry.is_regular_file(ec) && Lower(entry.path().filename().string()) == bare) return entry.path();
    }
  }
  return std::nullopt;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in) throw FileError(path.string(), "cannot read the picture file");
  return bytes.str();
}

// Qt reads TGA pictures only with the footer that the format's second version ends with; older
// files lack it and are the same picture with it (no extension or developer area).
QByteArray WithTgaFooter(const QByteArray& bytes) {
  static const QByteArray signature("TRUEVISION-XFILE.\0", 18);
  if (bytes.endsWith(signature)) return bytes;
  return bytes + QByteArray(8, '\0') + signature;
}

// The picture in `bytes`, known by its contents, or with `format` (a file suffix) by that
// format, for formats without a signature (TGA). Null, with the reason in `whyNot`, when it
// cannot be read.
QImage Decoded(const QByteArray& bytes, const std::string& format, std::string& whyNot) {
  const QByteArray suffix = QByteArray::fromStdString(Lower(format));
  QBuffer buffer;
  buffer.setData(suffix == "tga" ? WithTgaFooter(bytes) : bytes);
  QImageReader reader(&buffer, suffix);
  reader.setDecideFormatFromContent(suffix.isEmpty());
  QImage image = reader.read();
  if (image.isNull()) whyNot = reader.errorString().toStdString();
  return image;
}

std::string PngBytes(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png.toStdString();
}

// A name for the copy that the model file can store: no quotes, separators or control characters.
std::string SafeFileName(const std::string& name) {
  std::string out;
  for (unsigned char c : name) {
    bool bad = c < 0x20 || c == 0x7F || c == '"' || c == '\\' || c == '/' || c == ':' || c == '*' ||
               c == '?' || c == '<' || c == '>' || c == '|';
    out += bad ? '_' : static_cast<char>(c);
  }
  return out;
}
}  // namespace

ImportTextures::ImportTextures(const aiScene& scene, const std::string& source)
    : scene_(scene), source_(source), materials_(scene.mNumMaterials), resolved_(scene.mNumMaterials) {}

int ImportTextures::NumberOf(unsigned materialIndex) {
  if (materialIndex >= materials_.size()) return 0;
  if (!resolved_[materialIndex]) {
    materials_[materialIndex] = Resolve(*scene_.mMaterials[materialIndex]);
    resolved_[materialIndex] = true;
  }
  return materials_[materialIndex].number;
}

unsigned ImportTextures::CoordinateSet(unsigned materialIndex) const {
  return materialIndex < materials_.size() ? materials_[materialIndex].coordinateSet : 0;
}

ImportTextures::MaterialTexture ImportTextures::Resolve(const aiMaterial& material) {
  for (aiTextureType type : {aiTextureType_DIFFUSE, aiTextureType_BASE_COLOR}) {
    if (material.GetTextureCount(type) == 0) continue;
    aiString path;
    unsigned uvIndex = 0;
    if (material.GetTexture(type, 0, &path, nullptr, &uvIndex) != aiReturn_SUCCESS) continue;
    const std::string reference = path.C_Str();
    if (reference.empty()) continue;
    const std::string materialName = material.GetName().C_Str();
    const aiTexture* embedded = scene_.GetEmbeddedTexture(reference.c_str());
    MaterialTexture result;
    result.coordinateSet = uvIndex < AI_MAX_NUMBER_OF_TEXTURECOORDS ? uvIndex : 0;
    if (embedded) {
      const std::string key = "*embedded " + std::to_string(reinterpret_cast<std::uintptr_t>(embedded));
      auto known = numberOf_.find(key);
      result.number = known != numberOf_.end() ? known->second : Add(key, Embedded(reference, materialName));
    } else {
      std::optional<fs::path> file = FindPicture(reference, fs::path(source_).parent_path());
      if (!file) {
        // The rest of the model is worth having: this material is drawn untextured.
        missing_.insert(reference);
        return {};
      }
      const std::string key = fs::weakly_canonical(*file).string();
      auto known = numberOf_.find(key);
      result.number =
          known != numberOf_.end() ? known->second : Add(key, External(file->string(), materialName));
    }
    return result;
  }
  return {};
}

int ImportTextures::Add(const std::string& key, ImportedTexture texture) {
  if (textures_.size() == 32767) {
    throw FileError(source_, "the model needs more than 32767 textures, more than a model file can hold");
  }
  textures_.push_back(std::move(texture));
  const int number = static_cast<int>(textures_.size());
  numberOf_[key] = number;
  return number;
}

ImportedTexture ImportTextures::Embedded(const std::string& reference, const std::string& materialName) {
  const aiTexture& texture = *scene_.GetEmbeddedTexture(reference.c_str());
  QImage image;
  std::string whyNot = "the picture is empty";
  if (texture.mHeight == 0) {
    // Compressed: mWidth bytes of a picture file, of the format the hint names.
    const QByteArray bytes(reinterpret_cast<const char*>(texture.pcData), texture.mWidth);
    image = Decoded(bytes, {}, whyNot);
    if (image.isNull() && texture.achFormatHint[0] != '\0')
      image = Decoded(bytes, texture.achFormatHint, whyNot);
  } else if (texture.mWidth > 0) {
    // Uncompressed texels, stored b, g, r, a: the memory layout of a 32-bit ARGB image.
    image =
        QImage(static_cast<int>(texture.mWidth), static_cast<int>(texture.mHeight), QImage::Format_ARGB32);
    for (unsigned y = 0; y < texture.mHeight; ++y) {
      std::memcpy(image.scanLine(static_cast<int>(y)), texture.pcData + y * texture.mWidth,
                  texture.mWidth * sizeof(aiTexel));
    }
  }
  if (image.isNull()) {
    throw FileError(source_,
                    "the embedded texture of material \"" + materialName + "\" cannot be read: " + whyNot);
  }
  std::string stem = fs::path(std::string(texture.mFilename.C_Str())).stem().string();
  if (stem.empty())
    stem = fs::path(source_).stem().string() + "_texture" + std::to_string(textures_.size() + 1);
  return {SafeFileName(stem + ".png"), PngBytes(image)};
}

ImportedTexture ImportTextures::External(const std::string& path, const std::string& materialName) {
  const QByteArray bytes = QByteArray::fromStdString(ReadBytes(path));
  const fs::path file(path);
  std::string whyNot;
  if (!Decoded(bytes, {}, whyNot).isNull())
    return {SafeFileName(file.filename().string()), bytes.toStdString()};
  // A picture known only by its suffix (TGA) would not be known by the editor, which goes by
  // contents: its copy is a PNG.
  const std::string suffix = file.extension().string();
  std::string bySuffix;
  const QImage image = suffix.size() > 1 ? Decoded(bytes, suffix.substr(1), bySuffix) : QImage();
  if (image.isNull()) {
    throw FileError(source_, "the texture \"" + path + "\" of material \"" + materialName +
                                 "\" cannot be read as a picture: " + whyNot);
  }
  return {SafeFileName(file.stem().string() + ".png"), PngBytes(image)};
}
