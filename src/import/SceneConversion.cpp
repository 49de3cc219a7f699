#include "import/SceneConversion.h"

#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <array>
#include <assimp/Importer.hpp>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "import/ImportTextures.h"
#include "import/WatchedFileSystem.h"
#include "platform/FileError.h"

namespace fs = std::filesystem;

namespace {
// Of a read, the share the library's read of the file takes; our conversion takes the rest.
constexpr double kLibraryReadShare = 0.8;
// Triangles converted between two reports of progress.
constexpr unsigned kTrianglesPerStep = 4096;

enum class Format { Collada, ThreeDS, YUpByDefault, ZUpByDefault };

Format FormatOf(const std::string& source) {
  std::string extension = fs::path(source).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".dae" || extension == ".zae") return Format::Collada;
  if (extension == ".3ds") return Format::ThreeDS;
  if (extension == ".obj" || extension == ".gltf" || extension == ".glb" || extension == ".fbx") {
    return Format::YUpByDefault;
  }
  return Format::ZUpByDefault;
}

// A turn of the coordinates the library delivers into our file frame (right-handed, third axis
// up): row r gives file coordinate r.
using Turn = std::array<std::array<float, 3>, 3>;

// The proper rotation that takes the signed axis (`axis` 0..2 for X..Z, `sign` ±1) to the third.
Turn UpTo3rd(int axis, int sign) {
  switch (axis * sign) {
    case 1 * 1:  // +Y: (X, -Z, Y)
      return {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}};
    case 1 * -1:  // -Y: (X, Z, -Y)
      return {{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}};
    case 2 * -1:  // -Z: (X, -Y, -Z)
      return {{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
    case 0:  // X, either sign: (∓Z, Y, ±X)
      return {{{0, 0, -static_cast<float>(sign)}, {0, 1, 0}, {static_cast<float>(sign), 0, 0}}};
    default:  // +Z
      return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  }
}

int MetadataInt(const aiScene& scene, const char* key, int fallback) {
  int value = fallback;
  if (scene.mMetaData && scene.mMetaData->Get(key, value)) return value;
  return fallback;
}

// How the up axis of what the library delivers is found.
struct AxisPlan {
  bool colladaAsWritten = false;  // the library leaves Collada coordinates as the file has them
  bool dropRootTurn = false;      // undo the library's own turn of a 3DS scene
  std::string description;
};

AxisPlan PlanAxis(Format format, SourceUpAxis up) {
  AxisPlan plan;
  const std::string chosen = up == SourceUpAxis::Y ? "Y, as chosen" : "Z, as chosen";
  switch (format) {
    case Format::Collada:
      // The library turns a Collada scene by the axis its file records; a chosen axis applies to
      // the coordinates as written.
      plan.colladaAsWritten = up != SourceUpAxis::FromFile;
      plan.description = up == SourceUpAxis::FromFile ? "as the file records it" : chosen;
      break;
    case Format::ThreeDS:
      // The library turns a 3DS scene from Z up to Y up by a turn of its root.
      plan.dropRootTurn = up == SourceUpAxis::Y;
      plan.description = up == SourceUpAxis::FromFile ? "Z, the format's usual axis" : chosen;
      break;
    case Format::YUpByDefault:
      plan.description = up == SourceUpAxis::FromFile ? "Y, the format's usual axis" : chosen;
      break;
    case Format::ZUpByDefault:
      plan.description = up == SourceUpAxis::FromFile ? "Z, the format's usual axis" : chosen;
      break;
  }
  return plan;
}

// The turn from delivered coordinates into the file frame.
Turn DeliveredTurn(Format format, SourceUpAxis up, const aiScene& scene, std::string& description) {
  if (up == SourceUpAxis::Y) return UpTo3rd(1, 1);
  if (up == SourceUpAxis::Z) return format == Format::ThreeDS ? UpTo3rd(1, 1) : UpTo3rd(2, 1);
  switch (format) {
    case Format::Collada:
    case Format::ThreeDS:
      return UpTo3rd(1, 1);  // already turned to Y up by the library
    case Format::YUpByDefault: {
      const int axis = MetadataInt(scene, "UpAxis", -1);  // FBX records its axes
      if (axis >= 0 && axis <= 2) {
        const int sign = MetadataInt(scene, "UpAxisSign", 1) < 0 ? -1 : 1;
        description =
            std::string(sign < 0 ? "-" : "") + static_cast<char>('X' + axis) + ", as the file records it";
        return UpTo3rd(axis, sign);
      }
      return UpTo3rd(1, 1);
    }
    case Format::ZUpByDefault:
      break;
  }
  return UpTo3rd(2, 1);
}

bool Finite(const aiVector3D& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class Converter {
 public:
  Converter(const aiScene& scene, const std::string& source, const Turn& turn, bool dropRootTurn,
            Progress& progress)
      : scene_(scene), source_(source), turn_(turn), textures_(scene, source), progress_(progress) {
    model_.source = source;
    total_ = FacesUnder(*scene.mRootNode);
    // Once for every mesh: growing mesh by mesh would copy the triangles made so far each time.
    model_.model.Triangles.reserve(total_);
    aiMatrix4x4 root = scene.mRootNode->mTransformation;
    if (dropRootTurn) root = aiMatrix4x4();
    Visit(*scene.mRootNode, root);
  }

  ImportedModel Take() {
    if (model_.model.Triangles.empty()) {
      throw FileError(source_, "the file holds no triangles: there is nothing to place");
    }
    model_.textures = textures_.Take();
    model_.missingTextures = textures_.MissingPictures();
    return std::move(model_);
  }

 private:
  // Faces of every mesh placed under `node`, as many times as it is placed.
  std::size_t FacesUnder(const aiNode& node) const {
    std::size_t faces = 0;
    for (unsigned i = 0; i < node.mNumMeshes; ++i) faces += scene_.mMeshes[node.mMeshes[i]]->mNumFaces;
    for (unsigned i = 0; i < node.mNumChildren; ++i) faces += FacesUnder(*node.mChildren[i]);
    return faces;
  }

  void Step() {
    progress_.SetFraction(kLibraryReadShare +
                          (1 - kLibraryReadShare) * static_cast<double>(done_) / static_cast<double>(total_));
    progress_.StopIfCancelled();
  }

  void Visit(const aiNode& node, const aiMatrix4x4& transform) {
    for (unsigned i = 0; i < node.mNumMeshes; ++i) AddMesh(*scene_.mMeshes[node.mMeshes[i]], transform);
    for (unsigned i = 0; i < node.mNumChildren; ++i) {
      const aiNode& child = *node.mChildren[i];
      Visit(child, transform * child.mTransformation);
    }
  }

  D3DVECTOR Position(const aiMatrix4x4& transform, const aiVector3D& delivered, const aiMesh& mesh) {
    const aiVector3D p = transform * delivered;
    if (!Finite(delivered) || !Finite(p)) {
      throw FileError(source_, "mesh \"" + std::string(mesh.mName.C_Str()) +
                                   "\" has a position that is not a finite number");
    }
    float f[3];
    for (int r = 0; r < 3; ++r) f[r] = turn_[r][0] * p.x + turn_[r][1] * p.y + turn_[r][2] * p.z;
    // Our frame: the file's third coordinate is Y.
    D3DVECTOR v{f[0], f[2], f[1]};
    Grow(v);
    return v;
  }

  void Grow(const D3DVECTOR& v) {
    if (first_) {
      model_.boxMin = model_.boxMax = v;
      first_ = false;
      return;
    }
    model_.boxMin = {std::min(model_.boxMin.x, v.x), std::min(model_.boxMin.y, v.y),
                     std::min(model_.boxMin.z, v.z)};
    model_.boxMax = {std::max(model_.boxMax.x, v.x), std::max(model_.boxMax.y, v.y),
                     std::max(model_.boxMax.z, v.z)};
  }

  void AddMesh(const aiMesh& mesh, const aiMatrix4x4& transform) {
    const int texture = textures_.NumberOf(mesh.mMaterialIndex);
    const unsigned set = textures_.CoordinateSet(mesh.mMaterialIndex);
    const aiVector3D* uv = mesh.HasTextureCoords(set) ? mesh.mTextureCoords[set] : nullptr;
    std::vector<ModelTriangle>& triangles = model_.model.Triangles;
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
      if (++done_ % kTrianglesPerStep == 0) Step();
      const aiFace& face = mesh.mFaces[f];
      if (face.mNumIndices != 3) continue;  // points and lines have no surface
      ModelTriangle t;
      for (int j = 0; j < 3; ++j) {
        const unsigned index = face.mIndices[j];
        t.Model[j] = Position(transform, mesh.mVertices[index], mesh);
        if (uv) {
          // The library's V grows upwards; ours grows down the picture.
          t.tu[j] = uv[index].x;
          t.tv[j] = 1.0f - uv[index].y;
          if (!std::isfinite(t.tu[j]) || !std::isfinite(t.tv[j])) {
            throw FileError(source_, "mesh \"" + std::string(mesh.mName.C_Str()) +
                                         "\" has a texture coordinate that is not a finite number");
          }
        }
      }
      t.TexIndex = static_cast<int16_t>(texture);
      triangles.push_back(t);
    }
  }

  const aiScene& scene_;
  std::string source_;
  Turn turn_;
  ImportTextures textures_;
  ImportedModel model_;
  bool first_ = true;
  Progress& progress_;
  std::size_t total_ = 0;  // faces to convert
  std::size_t done_ = 0;
};

std::string ModelName(const aiScene& scene, const std::string& source) {
  std::string name = scene.mName.C_Str();
  if (name.empty()) name = fs::path(source).stem().string();
  // A quoted text of our files cannot hold a quote or a line end.
  for (char& c : name) {
    if (c == '"') c = '\'';
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return name;
}
}  // namespace

unsigned ImportPostProcessing() { return aiProcess_Triangulate; }

ImportedModel ReadImportSource(const std::string& source, SourceUpAxis up, Progress& progress) {
  progress.SetText("Reading the model");
  progress.SetFraction(0);
  progress.StopIfCancelled();
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) throw FileError(source, "the file does not exist or is not a file");
  const Format format = FormatOf(source);
  AxisPlan plan = PlanAxis(format, up);

  Assimp::Importer importer;
  importer.SetPropertyBool(AI_CONFIG_IMPORT_COLLADA_IGNORE_UP_DIRECTION, plan.colladaAsWritten);
  importer.SetIOHandler(new WatchedFileSystem(source, progress, kLibraryReadShare));
  const aiScene* scene = nullptr;
  try {
    scene = importer.ReadFile(source, ImportPostProcessing());
  } catch (const std::exception& e) {
    progress.StopIfCancelled();  // a read cut short by the cancel fails as it may
    throw FileError(source, std::string("cannot read the model: ") + e.what());
  }
  progress.StopIfCancelled();
  if (!scene || !scene->mRootNode || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) {
    std::string reason = importer.GetErrorString();
    if (reason.empty()) reason = "the file is incomplete";
    throw FileError(source, "cannot read the model: " + reason);
  }

  const Turn turn = DeliveredTurn(format, up, *scene, plan.description);
  progress.SetText("Converting the model");
  progress.SetFraction(kLibraryReadShare);
  ImportedModel model = Converter(*scene, source, turn, plan.dropRootTurn, progress).Take();
  model.model.Name = ModelName(*scene, source);
  model.upAxis = plan.description;
  progress.StopIfCancelled();
  progress.SetFraction(1);
  return model;
}
