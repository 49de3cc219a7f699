#include "export/LevelMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <numbers>
#include <unordered_map>

#include "export/GroundMaterials.h"
#include "objects/EObject.h"
#include "platform/FileError.h"
#include "terrain/ELandScape.h"

namespace {
struct Sum {
  double x = 0, y = 0, z = 0;
  void Add(const Sum& o) { x += o.x, y += o.y, z += o.z; }
};

// Twice the triangle's area along its normal: summed over the faces meeting at a corner, the
// area-weighted normal there.
Sum AreaNormal(const LevelPoint& p0, const LevelPoint& p1, const LevelPoint& p2) {
  const double ax = double(p1.x) - p0.x, ay = double(p1.y) - p0.y, az = double(p1.z) - p0.z;
  const double bx = double(p2.x) - p0.x, by = double(p2.y) - p0.y, bz = double(p2.z) - p0.z;
  return {ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx};
}

JmsNormal Unit(const Sum& s) {
  const double length = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
  if (!(length > 0)) return {};
  return {static_cast<float>(s.x / length), static_cast<float>(s.y / length),
          static_cast<float>(s.z / length)};
}

LevelPoint FilePoint(float x, float y, float z) { return {x, z, y}; }

// Faces of an object folding by more than this meet at a crease: their corners keep apart normals.
constexpr double kCreaseDegrees = 60;

// Which grid corner (di, dj) from the face's own low corner each of its six vertices is.
constexpr int kCornerOf[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};

// `what` names the triangle, asked only when a number is not finite.
template <typename What>
void RequireFinite(const LevelTriangle& t, const std::string& path, What what) {
  for (const LevelCorner& c : t.corners) {
    if (!AllFinite({c.position.x, c.position.y, c.position.z, c.first, c.second}))
      throw FileError(path,
                      "cannot export the level: " + what() + " has a coordinate that is not a finite number");
  }
}

class LevelBuilder {
 public:
  LevelBuilder(const LevelOptions& options, const std::string& path)
      : options_(options),
        path_(path),
        shareCorners_(options.objects || options.sealed || options.trueNormals || options.cleanGround) {}

  // The ground's triangles with the materials "JMS .1" gives them: one per painted layer.
  void AddTerrain(const ELandScape& landscape, const GroundLayers& ground) {
    if (!landscape.IsLoaded())
      throw FileError(path_, "there is no terrain to export yet; open or create a project first");
    const int n = landscape.GridSize();
    groundCorners_ = (n + 1) * (n + 1);
    std::vector<int32_t> layerOfTriangle;
    if (ground.empty()) {
      mesh_.materials.push_back({"bloodground", "<none>"});
    } else {
      for (std::string& name : GroundMaterialNames(ground))
        mesh_.materials.push_back({std::move(name), "<none>"});
      layerOfTriangle = TriangleMaterials(ground, n);
    }
    mesh_.groundMaterials = static_cast<int32_t>(mesh_.materials.size());
    // The sky's triangles too: one block for the whole level.
    mesh_.triangles.reserve(static_cast<std::size_t>(2 * n) * n + 12 * n);
    for (int a = 1; a <= n; ++a) {
      for (int b = 1; b <= n; ++b) {
        const TerrainFace& face = landscape.Mesh().Face(a, b);
        for (int half = 1; half <= 2; ++half) {
          LevelTriangle t;
          t.part = LevelPart::Terrain;
          t.owner = a, t.item = b, t.half = static_cast<int8_t>(half);
          for (int k = 0; k < 3; ++k) {
            const int vertex = 3 * (half - 1) + k;
            const LitVertex& v = face.Vert[vertex];
            t.corners[k] = {FilePoint(v.x, v.y, v.z), {}, v.tv, v.tu};
            if (shareCorners_) t.corners[k].shared = GridCorner(n, t, k);
          }
          RequireFinite(t, path_,
                        [&] { return "face (" + std::to_string(a) + ", " + std::to_string(b) + ")"; });
          if (!layerOfTriangle.empty()) t.material = layerOfTriangle[mesh_.triangles.size()];
          mesh_.triangles.push_back(t);
        }
      }
    }
    if (options_.trueNormals) SmoothTerrain(n);
  }

  // The clean ground's faces, each vertex one shared corner, with the materials AddTerrain gives.
  void AddCleanGround(const ELandScape& landscape, const GroundLayers& layers) {
    if (!landscape.IsLoaded())
      throw FileError(path_, "there is no terrain to export yet; open or create a project first");
    const TerrainMesh& mesh = landscape.Mesh();
    CleanGround clean;
    try {
      clean = BuildCleanGround(GroundGridOf(mesh, layers), options_.clean);
    } catch (const std::exception& e) {
      throw FileError(path_, std::string("cannot export the level: ") + e.what());
    }
    for (std::string& name :
         layers.empty() ? std::vector<std::string>{"bloodground"} : GroundMaterialNames(layers))
      mesh_.materials.push_back({std::move(name), "<none>"});
    mesh_.groundMaterials = static_cast<int32_t>(mesh_.materials.size());
    const int n = mesh.GridSize();
    const double cell = mesh.CellSize();
    groundCorners_ = static_cast<int32_t>(clean.vertices.size());
    for (const CleanGroundVertex& v : clean.vertices) {
      cleanCorners_.push_back({{static_cast<float>(v.i * cell), static_cast<float>(v.j * cell), v.z},
                               {},
                               static_cast<float>(double(v.i) / n),
                               static_cast<float>(double(v.j) / n),
                               static_cast<int32_t>(cleanCorners_.size())});
    }
    if (options_.trueNormals) {
      std::vector<Sum> sums(clean.vertices.size());
      for (const CleanGroundFace& f : clean.faces) {
        const auto& v = f.vertices;
        const Sum face = AreaNormal(cleanCorners_[v[0]].position, cleanCorners_[v[1]].position,
                                    cleanCorners_[v[2]].position);
        for (int32_t corner : v) sums[corner].Add(face);
      }
      for (std::size_t c = 0; c < sums.size(); ++c) cleanCorners_[c].normal = Unit(sums[c]);
    }
    for (const CleanGroundFace& f : clean.faces) {
      LevelTriangle t;
      t.part = LevelPart::Terrain;
      t.owner = static_cast<int32_t>(mesh_.triangles.size()) + 1;
      t.material = f.material;
      for (int k = 0; k < 3; ++k) t.corners[k] = cleanCorners_[f.vertices[k]];
      RequireFinite(t, path_, [&] { return "ground triangle " + std::to_string(t.owner); });
      mesh_.triangles.push_back(t);
    }
    cleanBorder_ = clean.border;
  }

  void AddObjects(const std::vector<std::unique_ptr<EObject>>& objects) {
    for (const auto& object : objects) AddObject(*object);
  }

  void AddObject(const EObject& object) {
    mesh_.objectNames.push_back(object.Name());
    const int k = static_cast<int>(mesh_.objectNames.size());
    if (object.IsPlaceholder()) {
      mesh_.missingModels.push_back(k);
      return;
    }
    const std::size_t first = mesh_.triangles.size();
    for (int32_t tri = 1; tri <= object.NumTris(); ++tri) {
      LevelTriangle t;
      t.part = LevelPart::Object;
      t.owner = k, t.item = tri;
      t.material = MaterialOf(object.TexturePathOf(tri));
      for (int vertex = 1; vertex <= 3; ++vertex) {
        const auto v = static_cast<float>(vertex);
        // The texture values exactly as the object export computes them.
        t.corners[vertex - 1] = {FilePoint(object.GetX(tri, v), object.GetY(tri, v), object.GetZ(tri, v)),
                                 {},
                                 object.GetV(tri, v) + 1.0f,
                                 static_cast<double>(object.GetU(tri, v)) + 0.25 + 0.25 + 0.25 + 0.248};
      }
      RequireFinite(t, path_, [&] {
        return "object " + std::to_string(k) + " (" + object.Name() + ") triangle " + std::to_string(tri);
      });
      mesh_.triangles.push_back(t);
    }
    if (options_.trueNormals) SmoothNormalsByPosition(mesh_.triangles, first, mesh_.triangles.size());
  }

  // Walls standing on the terrain's border up to a flat roof, all sky. The border is walked the
  // way the terrain's own border edges run, so every wall uses each border edge the other way;
  // each wall segment is a quad from the ground to the roof line, and the roof a fan from its
  // middle to every roof line segment, so no corner of it lies on another triangle's edge.
  void AddSky(const ELandScape& landscape) {
    if (!(options_.roofHeight > 0) || !std::isfinite(options_.roofHeight)) {
      throw FileError(path_,
                      "the sealed level's roof must be a height above 0 over the highest ground, not " +
                          std::to_string(options_.roofHeight));
    }
    const TerrainMesh& ground = landscape.Mesh();
    const int n = ground.GridSize();
    std::vector<LevelPoint> border;
    // The clean ground's corners on the border, by number: the walls share them.
    std::vector<int32_t> borderCorners;
    if (!cleanBorder_.empty()) {
      borderCorners = cleanBorder_;
      for (int32_t c : cleanBorder_) border.push_back(cleanCorners_[c].position);
    } else {
      border.reserve(4 * n);
      for (int i = 0; i < n; ++i) border.push_back(Corner(ground, i, 0));
      for (int j = 0; j < n; ++j) border.push_back(Corner(ground, n, j));
      for (int i = n; i > 0; --i) border.push_back(Corner(ground, i, n));
      for (int j = n; j > 0; --j) border.push_back(Corner(ground, 0, j));
      borderCorners.assign(border.size(), -1);
    }

    float highest = border.front().z;
    for (int i = 0; i <= n; ++i) {
      for (int j = 0; j <= n; ++j) highest = std::max(highest, Corner(ground, i, j).z);
    }
    for (const LevelCorner& c : cleanCorners_) highest = std::max(highest, c.position.z);
    const float roof = highest + options_.roofHeight;
    const LevelPoint low = Corner(ground, 0, 0), high = Corner(ground, n, n);
    const LevelPoint middle{(low.x + high.x) / 2, (low.y + high.y) / 2, roof};
    auto above = [&](const LevelPoint& p) { return LevelPoint{p.x, p.y, roof}; };

    sky_ = static_cast<int32_t>(mesh_.materials.size());
    mesh_.materials.push_back({kSkyMaterial, "<none>"});
    const std::size_t count = border.size();
    const std::size_t first = mesh_.triangles.size();
    for (std::size_t k = 0; k < count; ++k) {
      const LevelPoint& c0 = border[k];
      const LevelPoint& c1 = border[(k + 1) % count];
      const int32_t s0 = borderCorners[k], s1 = borderCorners[(k + 1) % count];
      AddSkyTriangle(1, c1, c0, above(c0), {s1, s0, -1});
      AddSkyTriangle(1, c1, above(c0), above(c1), {s1, -1, -1});
    }
    for (std::size_t k = 0; k < count; ++k)
      AddSkyTriangle(2, middle, above(border[(k + 1) % count]), above(border[k]));
    if (!cleanCorners_.empty()) ShareSkyCorners(first);
    mesh_.sealed = true;
  }

  LevelMesh Take() { return std::move(mesh_); }

 private:
  static LevelPoint Corner(const TerrainMesh& ground, int i, int j) {
    const D3DVECTOR p = ground.CornerPosition(i, j);
    return FilePoint(p.x, p.y, p.z);
  }

  // `ground`: per corner, the clean ground's corner it stands on, or -1.
  void AddSkyTriangle(int32_t owner, const LevelPoint& p0, const LevelPoint& p1, const LevelPoint& p2,
                      std::array<int32_t, 3> ground = {-1, -1, -1}) {
    LevelTriangle t;
    t.part = LevelPart::Sky;
    t.owner = owner;
    t.item = ++skyTriangles_;
    t.material = sky_;
    // Flat faces whose normals point into the level, with or without true normals.
    const JmsNormal normal = Unit(AreaNormal(p0, p1, p2));
    t.corners = {LevelCorner{p0, normal}, LevelCorner{p1, normal}, LevelCorner{p2, normal}};
    RequireFinite(t, path_, [] { return std::string("the sealing sky"); });
    if (shareCorners_) {
      for (int k = 0; k < 3; ++k) {
        LevelCorner& c = t.corners[k];
        if (ground[k] >= 0) {
          c = cleanCorners_[ground[k]];
        } else {
          c.shared = SkyCorner(c);
        }
      }
    }
    mesh_.triangles.push_back(t);
  }

  // Beside the clean ground every position is one corner of the file, so the level is closed by
  // vertex number: the sky's own corners are numbered by position alone, each with the
  // area-weighted normal of the sky faces meeting there.
  void ShareSkyCorners(std::size_t first) {
    std::map<std::array<float, 3>, int32_t> numbers;
    std::vector<Sum> sums;
    auto number = [&](const LevelPoint& p) {
      const auto next = static_cast<int32_t>(groundCorners_ + numbers.size());
      return numbers.emplace(std::array<float, 3>{p.x, p.y, p.z}, next).first->second;
    };
    for (std::size_t i = first; i < mesh_.triangles.size(); ++i) {
      auto& c = mesh_.triangles[i].corners;
      const Sum face = AreaNormal(c[0].position, c[1].position, c[2].position);
      for (LevelCorner& corner : c) {
        if (corner.shared >= 0 && corner.shared < groundCorners_) continue;
        corner.shared = number(corner.position);
        if (sums.size() <= static_cast<std::size_t>(corner.shared - groundCorners_))
          sums.resize(corner.shared - groundCorners_ + 1);
        sums[corner.shared - groundCorners_].Add(face);
      }
    }
    for (std::size_t i = first; i < mesh_.triangles.size(); ++i) {
      for (LevelCorner& corner : mesh_.triangles[i].corners) {
        if (corner.shared >= groundCorners_) corner.normal = Unit(sums[corner.shared - groundCorners_]);
      }
    }
  }

  // The ground's corners are the grid's, numbered row by row: each face's six vertices name four
  // of them.
  static int32_t GridCorner(int n, const LevelTriangle& t, int k) {
    const int vertex = 3 * (t.half - 1) + k;
    return (t.owner - 1 + kCornerOf[vertex][0]) * (n + 1) + (t.item - 1 + kCornerOf[vertex][1]);
  }

  // The sky's corners are numbered after the ground's, one number per position and normal.
  int32_t SkyCorner(const LevelCorner& c) {
    const std::array<float, 6> key{c.position.x, c.position.y, c.position.z,
                                   c.normal.x,   c.normal.y,   c.normal.z};
    const auto next = static_cast<int32_t>(groundCorners_ + skyCorners_.size());
    return skyCorners_.emplace(key, next).first->second;
  }

  void SmoothTerrain(int n) {
    std::vector<Sum> sums(static_cast<std::size_t>(n + 1) * (n + 1));
    for (const LevelTriangle& t : mesh_.triangles) {
      const Sum face = AreaNormal(t.corners[0].position, t.corners[1].position, t.corners[2].position);
      for (int k = 0; k < 3; ++k) sums[GridCorner(n, t, k)].Add(face);
    }
    std::vector<JmsNormal> normals(sums.size());
    std::transform(sums.begin(), sums.end(), normals.begin(), Unit);
    for (LevelTriangle& t : mesh_.triangles) {
      for (int k = 0; k < 3; ++k) t.corners[k].normal = normals[GridCorner(n, t, k)];
    }
  }

  // One material per texture picture; triangles without one share "untextured". Names are the
  // picture's file name without its extension, in lower case as the compiler reads them; the
  // bitmap is the picture's path as the model stores it, the same on every machine.
  int32_t MaterialOf(const std::string& storedPath) {
    auto known = materialOfTexture_.find(storedPath);
    if (known != materialOfTexture_.end()) return known->second;
    JmsMaterial material{"untextured", "<none>"};
    if (!storedPath.empty()) {
      const std::size_t slash = storedPath.find_last_of("\\/");
      material.name = std::filesystem::path(storedPath.substr(slash + 1)).stem().string();
      std::transform(material.name.begin(), material.name.end(), material.name.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      material.bitmap = storedPath;
    }
    const auto index = static_cast<int32_t>(mesh_.materials.size());
    mesh_.materials.push_back(material);
    return materialOfTexture_.emplace(storedPath, index).first->second;
  }

  const LevelOptions options_;
  const std::string& path_;
  const bool shareCorners_;
  int32_t groundCorners_ = 0;
  std::map<std::array<float, 6>, int32_t> skyCorners_;
  std::vector<LevelCorner> cleanCorners_;  // the clean ground's, by vertex number
  std::vector<int32_t> cleanBorder_;
  LevelMesh mesh_;
  std::unordered_map<std::string, int32_t> materialOfTexture_;
  int32_t sky_ = 0;
  int32_t skyTriangles_ = 0;
};
}  // namespace

void SmoothNormalsByPosition(std::vector<LevelTriangle>& triangles, std::size_t first, std::size_t end) {
  struct Hash {
    std::size_t operator()(const LevelPoint& p) const {
      uint32_t b[3];
      std::memcpy(b, &p, sizeof b);
      return (b[0] * 73856093u) ^ (b[1] * 19349663u) ^ (b[2] * 83492791u);
    }
  };
  std::vector<Sum> faces(end - first);
  std::unordered_map<LevelPoint, std::vector<std::size_t>, Hash> facesAt;
  for (std::size_t i = first; i < end; ++i) {
    const auto& c = triangles[i].corners;
    faces[i - first] = AreaNormal(c[0].position, c[1].position, c[2].position);
    for (const LevelCorner& corner : c) facesAt[corner.position].push_back(i - first);
  }
  const double creaseCosine = std::cos(kCreaseDegrees * std::numbers::pi / 180);
  for (std::size_t i = first; i < end; ++i) {
    const JmsNormal own = Unit(faces[i - first]);
    for (LevelCorner& corner : triangles[i].corners) {
      Sum sum;
      for (std::size_t f : facesAt[corner.position]) {
        const JmsNormal n = Unit(faces[f]);
        if (f == i - first || n.x * own.x + n.y * own.y + n.z * own.z >= creaseCosine) sum.Add(faces[f]);
      }
      corner.normal = Unit(sum);
    }
  }
}

LevelMesh BuildObjectMesh(const EObject& object, const std::string& path) {
  if (object.IsPlaceholder()) {
    throw FileError(path, "cannot export " + object.Name() + ": its model \"" + object.ModelPath() +
                              "\" could not be loaded");
  }
  LevelBuilder builder({}, path);
  builder.AddObject(object);
  LevelMesh mesh = builder.Take();
  mesh.materials = {{"bloodground", "<none>"}};
  for (LevelTriangle& t : mesh.triangles) t.material = 0;
  return mesh;
}

LevelMesh BuildLevelMesh(const ELandScape& landscape, const GroundLayers& ground,
                         const std::vector<std::unique_ptr<EObject>>& objects, const LevelOptions& options,
                         const std::string& path) {
  LevelBuilder builder(options, path);
  if (options.cleanGround) {
    builder.AddCleanGround(landscape, ground);
  } else {
    builder.AddTerrain(landscape, ground);
  }
  if (options.objects) builder.AddObjects(objects);
  if (options.sealed) builder.AddSky(landscape);
  return builder.Take();
}

std::string DescribeTriangle(const LevelMesh& mesh, std::size_t index) {
  const LevelTriangle& t = mesh.triangles.at(index);
  switch (t.part) {
    case LevelPart::Terrain:
      if (t.half == 0) return "ground triangle " + std::to_string(t.owner);
      return "cell (" + std::to_string(t.owner) + ", " + std::to_string(t.item) + ") triangle " +
             std::to_string(t.half);
    case LevelPart::Object: {
      const std::string& name = mesh.objectNames.at(t.owner - 1);
      return "object " + std::to_string(t.owner) + (name.empty() ? "" : " (" + name + ")") + " triangle " +
             std::to_string(t.item);
    }
    case LevelPart::Sky:
      return std::string(t.owner == 1 ? "sky wall" : "sky roof") + " triangle " + std::to_string(t.item);
  }
  return {};
}
