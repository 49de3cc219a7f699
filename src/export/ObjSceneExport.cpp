/*
 * Builds the OBJ and MTL texts of a scene in memory and writes them to disk. ObjWriter accumulates
 * both strings as it goes. Each triangle emits three fresh v/vt lines and a face that indexes
 * them, so no vertex is shared, and a usemtl line appears only when the material changes. Textured
 * triangles get a material made on first use and keyed by texture path, while painted terrain
 * declares its layer materials up front through Material. SceneObjText emits the terrain and then
 * each object as its own group, and ExportSceneObj writes the MTL before the OBJ.
 */
#include "export/ObjSceneExport.h"

#include <charconv>
#include <filesystem>
#include <map>

#include "export/GroundMaterials.h"
#include "objects/EObject.h"
#include "platform/AtomicFile.h"
#include "platform/ProgramFolder.h"
#include "terrain/ELandScape.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kUntextured = "untextured";

// Appends a space and then the shortest form that std::to_chars gives for the float; 32 characters
// are enough for any float.
void Number(std::string& out, float value) {
  char digits[32];
  out += ' ';
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Material names are single words in OBJ.
std::string Word(const std::string& text) {
  std::string out;
  // Spaces, control characters and DEL become underscores, so "wood floor" turns into
  // "wood_floor"; bytes above 0x7F pass through unchanged.
  for (unsigned char c : text) out += (c <= ' ' || c == 0x7F) ? '_' : static_cast<char>(c);
  return out;
}

class ObjWriter {
 public:
  // folder_ is the OBJ's absolute folder, which Shown makes texture paths relative to; mtllib
  // names only the file, since the MTL lies beside the OBJ.
  explicit ObjWriter(const std::string& objPath) : folder_(fs::absolute(objPath).parent_path()) {
    obj_ = "# the scene of a map: terrain and placed objects\nmtllib " +
           fs::path(MtlPathFor(objPath)).filename().string() + "\n";
  }

  void Group(const std::string& name) { obj_ += "o " + name + "\n"; }

  // One triangle drawn with `texture` (nullptr: untextured).
  void Triangle(const LitVertex* v, const TexturePicture* texture) { Triangle(v, MaterialFor(texture)); }

  // A material of its own name showing `picture` (a full path; empty: none) `tiling` times.
  void Material(const std::string& name, const std::string& picture, float tiling) {
    mtl_ += "newmtl " + name + "\nKd 1 1 1\n";
    if (!picture.empty()) {
      mtl_ += "map_Kd ";
      // The "-s u v w" option scales the texture coordinates by the tiling. Number prefixes a
      // space, so with tiling 4 the string repeats is " 4" and the line reads "map_Kd -s 4 4 1
      // picture".
      if (tiling != 1) {
        std::string repeats;
        Number(repeats, tiling);
        mtl_ += "-s" + repeats + repeats + " 1 ";
      }
      mtl_ += Shown(picture) + "\n";
    }
    mtl_ += "\n";
  }

  // One triangle drawn with the material `material`.
  void Triangle(const LitVertex* v, const std::string& material) {
    // current_ starts empty, so the first triangle writes a usemtl line unless its material name
    // is empty.
    if (material != current_) {
      obj_ += "usemtl " + material + "\n";
      current_ = material;
    }
    for (int j = 0; j < 3; ++j) {
      obj_ += 'v';
      Number(obj_, v[j].x);
      Number(obj_, v[j].y);
      Number(obj_, -v[j].z);
      obj_ += "\nvt";
      Number(obj_, v[j].tu);
      Number(obj_, 1.0f - v[j].tv);
      obj_ += '\n';
    }
    obj_ += "f";
    for (int j = 0; j < 3; ++j) {
      // OBJ indices are 1-based and count across the whole file, so the counter is pre-incremented
      // and never reset between groups; the first face reads "f 1/1 2/2 3/3".
      const std::string index = std::to_string(++vertices_);
      obj_ += ' ' + index + '/' + index;
    }
    obj_ += '\n';
  }

  ObjSceneText Take() { return {std::move(obj_), std::move(mtl_)}; }

 private:
  const std::string& MaterialFor(const TexturePicture* texture) {
    // The empty path is the key for untextured, so every null texture shares the one "untextured"
    // material.
    const std::string path = texture ? texture->path : std::string();
    auto known = materials_.find(path);
    if (known != materials_.end()) return known->second;
    std::string name = kUntextured;
    mtl_ += "newmtl ";
    if (texture) {
      // The number counts the materials MaterialFor has made, untextured included; Material calls
      // do not add to the map. A first texture "C:/t/Grass 01.png" gives "texture1_Grass_01".
      name = "texture" + std::to_string(materials_.size() + 1) + "_" + Word(fs::path(path).stem().string());
      mtl_ += name + "\nKd 1 1 1\nmap_Kd " + Shown(path) + "\n\n";
    } else {
      mtl_ += name + "\nKd 1 1 1\n\n";
    }
    // The reference points into the map, whose nodes do not move on later inserts, so it stays
    // valid for Triangle's comparison and copy.
    return materials_.emplace(path, name).first->second;
  }

  std::string Shown(const std::string& path) const {
    std::error_code ec;
    fs::path relative = fs::relative(path, folder_, ec);
    // When no relative path can be formed, for example across drives, the path is kept as given;
    // generic_string writes forward slashes.
    return (ec || relative.empty() ? fs::path(path) : relative).generic_string();
  }

  fs::path folder_;
  std::string obj_, mtl_;
  std::map<std::string, std::string> materials_;  // texture path ("" untextured) -> material
  std::string current_;
  long vertices_ = 0;
};
}  // namespace

std::string MtlPathFor(const std::string& objPath) {
  // "scene.obj" gives "scene.mtl", and a path without an extension gets ".mtl" appended.
  return fs::path(objPath).replace_extension(".mtl").string();
}

namespace {
void PaintedTerrain(ObjWriter& out, const ELandScape& landscape, const GroundLayers& layers) {
  const std::vector<std::string> names = GroundMaterialNames(layers);
  const auto& own = landscape.GetTexture();
  // names[0] is the terrain's own texture and layer k is names[k + 1], so GroundMaterialNames must
  // give layers.size() + 1 names.
  out.Material(names[0], own ? own->path : std::string(), 1);
  for (std::size_t k = 0; k < layers.size(); ++k)
    out.Material(names[k + 1], ResolveStoredPath(layers[k].texture), layers[k].tiling);
  out.Group("terrain");
  const int n = landscape.GridSize();
  const std::vector<int32_t> materials = TriangleMaterials(layers, n);
  // t walks TriangleMaterials in the order the faces are emitted: a-major, then b, two triangles
  // per face. It therefore reads 2 * n * n entries.
  std::size_t t = 0;
  for (int a = 1; a <= n; ++a) {
    for (int b = 1; b <= n; ++b) {
      // Vert holds six vertices: the first triangle is slots 0 to 2 and the second is slots 3 to
      // 5.
      const auto& face = landscape.Mesh().Face(a, b).Vert;
      out.Triangle(&face[0], names[materials[t++]]);
      out.Triangle(&face[3], names[materials[t++]]);
    }
  }
}
}  // namespace

ObjSceneText SceneObjText(const ELandScape& landscape, const std::vector<std::unique_ptr<EObject>>& objects,
                          const std::string& objPath, const GroundLayers& layers) {
  ObjWriter out(objPath);
  // Without a built terrain neither branch runs, and only the objects are written.
  if (landscape.IsLoaded() && !layers.empty()) {
    PaintedTerrain(out, landscape, layers);
  } else if (landscape.IsLoaded()) {
    out.Group("terrain");
    const int n = landscape.GridSize();
    for (int a = 1; a <= n; ++a) {
      for (int b = 1; b <= n; ++b) {
        const auto& face = landscape.Mesh().Face(a, b).Vert;
        out.Triangle(&face[0], landscape.GetTexture().get());
        out.Triangle(&face[3], landscape.GetTexture().get());
      }
    }
  }
  for (std::size_t k = 0; k < objects.size(); ++k) {
    const EObject& object = *objects[k];
    // Groups are numbered from 1: a named object gets "object3 Rock" and an unnamed one "object3".
    out.Group("object" + std::to_string(k + 1) + (object.Name().empty() ? "" : " " + object.Name()));
    for (int32_t t = 1; t <= object.NumTris(); ++t)
      out.Triangle(object.Triangle(t).World.data(), object.TextureOf(t));
  }
  return out.Take();
}

void ExportSceneObj(const ELandScape& landscape, const std::vector<std::unique_ptr<EObject>>& objects,
                    const std::string& objPath, const GroundLayers& layers) {
  const ObjSceneText text = SceneObjText(landscape, objects, objPath, layers);
  const std::string mtlPath = MtlPathFor(objPath);
  std::error_code ec;
  // This is checked before writing, so a failure can tell an MTL this call created from one it
  // replaced.
  const bool hadMtl = fs::exists(mtlPath, ec);
  WriteFileAtomically(mtlPath, text.mtl);
  try {
    WriteFileAtomically(objPath, text.obj);
  } catch (...) {
    // Only an MTL this call created is removed. The removal's error goes into ec, so the original
    // exception is what is rethrown.
    if (!hadMtl) fs::remove(mtlPath, ec);
    throw;
  }
}
