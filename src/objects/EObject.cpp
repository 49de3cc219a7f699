/*
 * Places a shared, read-only model as one object: ReadModel loads the model file and its textures
 * once, and Build copies the model's triangles into the object's own drawn triangles. PlaceWorld
 * turns and moves the model-space corners into world positions; MoveNColor shifts those positions;
 * Rotate computes a new direction and places again. Every change to drawn positions takes a new
 * placement stamp from a counter shared by all objects, and every change to drawn vertices raises
 * the revision. Lookups by triangle and vertex number are 1-based, and the bounding box used for
 * collision stays in model space.
 */
#include "objects/EObject.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include "engine/VectorMath.h"
#include "objects/ModelFile.h"
#include "platform/D3DXMath.h"
#include "platform/FileError.h"
#include "platform/ProgramFolder.h"

namespace {
// Min starts at +BoxStart and Max at -BoxStart; a model with no triangles keeps this inverted box.
constexpr float BoxStart = 1000000.0f;
constexpr float CollisionMargin = 20.0f;

// The sum is formed in double and rounded to float once.
float Shifted(float value, double by) { return static_cast<float>(value + by); }

// A texture that cannot be read raises a FileError, or with `problems` is noted there and left
// empty, so its triangles are drawn untextured.
std::vector<std::shared_ptr<const TexturePicture>> LoadTextures(const ModelFile& model,
                                                                const std::string& modelPath,
                                                                TextureCache& cache,
                                                                std::vector<FileError>* problems) {
  std::vector<std::shared_ptr<const TexturePicture>> textures;
  textures.reserve(model.Textures.size());
  for (const ModelTexture& texture : model.Textures) {
    try {
      // A null entry is pushed for a failed texture, so that entry i - 1 always belongs to texture
      // number i.
      textures.push_back(cache.Load(ResolveStoredPath(texture.Path)));
    } catch (const FileError& e) {
      FileError failed(modelPath, texture.Line,
                       "cannot load the texture \"" + texture.Path + "\": " + e.what());
      // Pictures loaded before the failure are released with the vector when the exception leaves.
      if (!problems) throw failed;
      problems->push_back(std::move(failed));
      textures.push_back(nullptr);
    }
  }
  return textures;
}

// The placeholder's box: a cube of this edge standing on the object's position.
constexpr float PlaceholderEdge = 100.0f;

ModelFile PlaceholderBox() {
  const float h = PlaceholderEdge / 2, top = PlaceholderEdge;
  // Corners in model space (Y up): bit 0 x, bit 1 y, bit 2 z.
  std::array<D3DVECTOR, 8> corner;
  // Example: corner 5 has bits 0 and 2 set, so it is (50, 0, 50); the cube spans -50 to 50 in x
  // and z and 0 to 100 in y.
  for (int i = 0; i < 8; ++i) corner[i] = {(i & 1) ? h : -h, (i & 2) ? top : 0.0f, (i & 4) ? h : -h};
  static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  ModelFile box;
  for (const auto& f : kFaces) {
    // Each quad (a, b, c, d) becomes triangles (a, b, c) and (a, c, d): twelve triangles for six
    // faces, with only their corners set.
    for (const auto& tri : {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}}) {
      ModelTriangle t;
      for (int j = 0; j < 3; ++j) t.Model[j] = corner[tri[j]];
      box.Triangles.push_back(t);
    }
  }
  return box;
}

std::string FileNameOf(const std::string& storedPath) {
  // Example: "\models\tower.vtr" gives "tower.vtr"; a path with no slash of either kind is
  // returned whole.
  const std::size_t slash = storedPath.find_last_of("\\/");
  return slash == std::string::npos ? storedPath : storedPath.substr(slash + 1);
}

uint64_t NewObjectId() {
  // Atomic, so objects made on several threads still get distinct ids, starting at 1.
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

EObject::EObject(TextureCache& textures) : cache_(&textures), id_(NewObjectId()) {}

ModelRead ReadModel(const std::string& FPath, TextureCache& cache, bool noteTextureProblems,
                    Progress* progress) {
  const std::string fullPath = ResolveStoredPath(FPath);
  ModelRead read;
  read.file = ReadModelFile(fullPath, progress);
  read.textures =
      LoadTextures(read.file, fullPath, cache, noteTextureProblems ? &read.textureProblems : nullptr);
  return read;
}

void EObject::Init(const std::string& FPath, double posx, double posy, double posz, float& dirx, float& diry,
                   float& dirz, std::vector<FileError>* problems) {
  // Everything that can fail on the user's files happens before anything is changed.
  auto model = std::make_shared<const ModelRead>(ReadModel(FPath, *cache_, problems != nullptr));
  if (problems)
    problems->insert(problems->end(), model->textureProblems.begin(), model->textureProblems.end());
  // The object is placed level, and the caller learns that through diry.
  diry = 0;
  InitFrom(std::move(model), FPath, posx, posy, posz, dirx, dirz);
}

void EObject::InitFrom(std::shared_ptr<const ModelRead> model, const std::string& FPath, double posx,
                       double posy, double posz, float dirx, float dirz) {
  Build(std::move(model), FPath, posx, posy, posz, dirx, 0, dirz);
}

void EObject::InitPlaceholder(const std::string& FPath, double posx, double posy, double posz, float dirx,
                              float diry, float dirz) {
  // The box has no textures, so its triangles draw untextured and TexturePictures is empty.
  auto box = std::make_shared<ModelRead>();
  box->file = PlaceholderBox();
  box->file.Name = FileNameOf(FPath) + " (missing)";
  placeholder_ = true;
  // Drawn level, as every loaded object is; the tilt read is kept for Save.
  Build(std::move(box), FPath, posx, posy, posz, dirx, 0, dirz);
  direction_.y = diry;
}

void EObject::Build(std::shared_ptr<const ModelRead> model, const std::string& FPath, double posx,
                    double posy, double posz, float dirx, float diry, float dirz) {
  // model_ and Tris must be set before PlaceWorld, which reads the model triangle of each drawn
  // triangle by the same index.
  model_ = std::move(model);
  const std::vector<ModelTriangle>& triangles = model_->file.Triangles;
  Tris.assign(triangles.size(), {});
  for (std::size_t i = 0; i < Tris.size(); ++i) {
    ObjTriangle& to = Tris[i];
    for (int j = 0; j < 3; ++j) {
      to.World[j].tu = triangles[i].tu[j];
      to.World[j].tv = triangles[i].tv[j];
    }
    to.TexIndex = triangles[i].TexIndex;
  }

  // The position must be set before PlaceWorld, which adds it to every turned corner.
  position_ = {static_cast<float>(posx), static_cast<float>(posy), static_cast<float>(posz)};
  modelPath_ = FPath;
  PlaceWorld(dirx, diry, dirz);
  direction_ = {dirx, diry, dirz};

  // The box is measured on model-space corners, so moving or turning the object leaves it
  // unchanged.
  MinX = MinZ = MinY = BoxStart;
  MaxX = MaxZ = MaxY = -BoxStart;
  for (const ModelTriangle& t : triangles) {
    for (const D3DVECTOR& v : t.Model) {
      MinX = MinF(MinX, v.x), MinY = MinF(MinY, v.y), MinZ = MinF(MinZ, v.z);
      MaxX = MaxF(MaxX, v.x), MaxY = MaxF(MaxY, v.y), MaxZ = MaxF(MaxZ, v.z);
    }
  }

  // The revision rises once per build, after the positions and the box are both in place.
  ++revision_;
}

// Rebuilds every World position from its Model vertex: the model turned about Y so that its +X
// axis points along the horizontal direction, tilted by -dy about the horizontal axis (dz, 0, dx),
// then moved to the position. Colours become Color(); texture coordinates stay.
void EObject::PlaceWorld(float dx, float dy, float dz) {
  D3DVECTOR h = VecNormalize({dx, 0, dz});
  // heading = acos(h.z), mirrored to 2π - heading when h.x is negative, so it covers a full turn:
  // (1, 0, 0) gives π/2 and (-1, 0, 0) gives 3π/2.
  float heading = ACos(h.z);
  if (h.x < 0) heading = static_cast<float>(6.2831855 - heading);
  D3DMATRIX m = D3DXMatrixMultiply(D3DXMatrixRotationY(heading), D3DXMatrixRotationAxis({dz, 0, dx}, -dy));
  const auto& r = m.m;
  for (std::size_t i = 0; i < Tris.size(); ++i) {
    ObjTriangle& t = Tris[i];
    const std::array<D3DVECTOR, 3>& corners = model_->file.Triangles[i].Model;
    for (int j = 0; j < 3; ++j) {
      double x = corners[j].x, y = corners[j].y, z = corners[j].z;
      // Each corner enters the matrix as the row vector (-z, y, x), worked in double and rounded
      // to float.
      float wx = static_cast<float>(-z * r[0][0] + y * r[1][0] + x * r[2][0]);
      float wy = static_cast<float>(-z * r[0][1] + y * r[1][1] + x * r[2][1]);
      float wz = static_cast<float>(-z * r[0][2] + y * r[1][2] + x * r[2][2]);
      LitVertex& w = t.World[j];
      w.x = Shifted(wx, position_.x), w.y = Shifted(wy, position_.y), w.z = Shifted(wz, position_.z);
      // Resetting the colour also clears a triangle marked by ColorTris.
      w.color = Color();
    }
  }
  Restamp();
}

void EObject::Restamp() {
  static std::atomic<uint64_t> next{1};
  // One counter for all objects, so no two stamps are equal; relaxed order suffices because only
  // the value's uniqueness matters.
  stamp_ = next.fetch_add(1, std::memory_order_relaxed);
}

// Raises no revision itself; each caller raises it.
void EObject::Recolor() {
  for (ObjTriangle& t : Tris) {
    for (LitVertex& w : t.World) w.color = Color();
  }
}

void EObject::MoveNColor(double movx, double movy, double movz) {
  const uint32_t color = Color();
  // Each drawn vertex is shifted in place rather than rebuilt from the model, so the direction is
  // not applied again.
  for (ObjTriangle& t : Tris) {
    for (LitVertex& w : t.World) {
      w.x = Shifted(w.x, movx), w.y = Shifted(w.y, movy), w.z = Shifted(w.z, movz);
      w.color = color;
    }
  }
  // The position takes the same float rounding as the vertices.
  position_ = {Shifted(position_.x, movx), Shifted(position_.y, movy), Shifted(position_.z, movz)};
  Restamp();
  ++revision_;
}

void EObject::SetSelected(bool selected) {
  selected_ = selected;
  Recolor();
  ++revision_;
}

EObject::Placement EObject::SavePlacement() const {
  Placement p{{}, position_, direction_};
  p.world.reserve(Tris.size());
  // The world arrays are copied, so later moves cannot change the saved placement.
  for (const ObjTriangle& t : Tris) p.world.push_back(t.World);
  return p;
}

void EObject::RestorePlacement(const Placement& p) {
  // Triangle counts must match, since the saved arrays are copied back by index.
  if (p.world.size() != Tris.size()) throw std::invalid_argument("the placement is of another object");
  for (std::size_t i = 0; i < Tris.size(); ++i) Tris[i].World = p.world[i];
  // The saved colours may belong to an earlier selection, so every vertex is recoloured.
  Recolor();
  position_ = p.position;
  direction_ = p.direction;
  Restamp();
  ++revision_;
}

void EObject::Rotate(double Alpha, double /*Beta*/, float& dirx, float& diry, float& dirz) {
  // 3 is how the caller asks for the stored component.
  if (dirx == 3) dirx = direction_.x;
  if (diry == 3) diry = direction_.y;
  if (dirz == 3) dirz = direction_.z;
  // The angle turned is sin(Alpha), not Alpha: Alpha = π/2 turns by 1 radian, from direction (1,
  // 0, 0) to about (0.540, 0, -0.841).
  double theta = std::sin(Alpha);
  double c = std::cos(theta), s = std::sin(theta);
  float x = static_cast<float>(dirx * c + dirz * s);
  // The vertical part is held within ±0.9 before normalizing, so the direction never points
  // straight up or down.
  float y = std::clamp(diry, -0.9f, 0.9f);
  float z = static_cast<float>(-dirx * s + dirz * c);
  const D3DVECTOR turned = VecNormalize({x, y, z});
  dirx = turned.x, diry = turned.y, dirz = turned.z;
  PlaceWorld(turned.x, turned.y, turned.z);
  direction_ = turned;
  ++revision_;
}

const LitVertex* EObject::FindVertex(int32_t tri, float vertex) const {
  // Values outside (0, 4), NaN included, are refused before rounding, so the rounded value is
  // always small.
  if (tri < 1 || tri > NumTris() || !(vertex > 0 && vertex < 4)) return nullptr;
  // Half to even: 1.5 gives 2, 2.5 gives 2, 0.5 gives 0 and 3.5 gives 4; the last two are refused
  // below.
  int64_t v = RoundHalfEven(vertex);
  if (v < 1 || v > 3) return nullptr;
  return &Tris[tri - 1].World[v - 1];
}

const LitVertex& EObject::WorldVertex(int32_t tri, float vertex) const {
  const LitVertex* found = FindVertex(tri, vertex);
  if (!found) {
    throw std::out_of_range("vertex " + std::to_string(vertex) + " of triangle " + std::to_string(tri) +
                            " is not in the object (it has " + std::to_string(NumTris()) + " triangles)");
  }
  return *found;
}

float EObject::GetX(int32_t tri, float vertex) const { return WorldVertex(tri, vertex).x; }
float EObject::GetY(int32_t tri, float vertex) const { return WorldVertex(tri, vertex).y; }
float EObject::GetZ(int32_t tri, float vertex) const { return WorldVertex(tri, vertex).z; }

float EObject::GetU(int32_t tri, float vertex) const {
  const LitVertex* found = FindVertex(tri, vertex);
  // Out-of-range numbers read as 0 here instead of raising.
  return found ? found->tu : 0;
}

float EObject::GetV(int32_t tri, float vertex) const {
  const LitVertex* found = FindVertex(tri, vertex);
  return found ? found->tv : 0;
}

void EObject::ColorTris(int32_t WhatTri) {
  // Numbers outside 1 to NumTris() are ignored without raising the revision.
  if (WhatTri < 1 || WhatTri > NumTris()) return;
  for (LitVertex& w : Tris[WhatTri - 1].World) w.color = MarkedTriangleColor;
  ++revision_;
}

const TexturePicture* EObject::TextureOf(int32_t tri) const {
  // An out-of-range triangle makes at() throw std::out_of_range.
  int16_t index = Tris.at(tri - 1).TexIndex;
  const auto& textures = TexturePictures();
  // Texture number 0, a number beyond the list, or a texture that failed to load all give nullptr.
  return (index >= 1 && index <= static_cast<int32_t>(textures.size())) ? textures[index - 1].get() : nullptr;
}

std::string EObject::TexturePathOf(int32_t tri) const {
  // The path is only looked up when TextureOf found a picture, so the texture number is known to
  // be in range.
  if (!TextureOf(tri)) return {};
  return model_->file.Textures.at(Tris.at(tri - 1).TexIndex - 1).Path;
}

const std::array<D3DVECTOR, 3>& EObject::ModelCorners(int32_t tri) const {
  if (tri < 1 || tri > NumTris())
    throw std::out_of_range("triangle " + std::to_string(tri) + " is not in the object (it has " +
                            std::to_string(NumTris()) + " triangles)");
  return model_->file.Triangles[tri - 1].Model;
}

const std::vector<std::shared_ptr<const TexturePicture>>& EObject::TexturePictures() const {
  // An object never placed has no model_, so it returns an empty static list.
  static const std::vector<std::shared_ptr<const TexturePicture>> none;
  return model_ ? model_->textures : none;
}

const std::string& EObject::Name() const {
  static const std::string none;
  return model_ ? model_->file.Name : none;
}

bool EObject::CheckCollision(const D3DVECTOR& PStart, const D3DVECTOR& PEnd, D3DVECTOR& POut) const {
  // Copies, so that POut may be one of the inputs.
  const D3DVECTOR start = PStart, end = PEnd;
  const float lo[3] = {MinX, MinY, MinZ}, hi[3] = {MaxX, MaxY, MaxZ};
  const float s[3] = {start.x, start.y, start.z}, e[3] = {end.x, end.y, end.z};
  POut = end;
  for (int c = 0; c < 3; ++c) {
    // A point counts as inside on an axis when it lies within [lo - 20, hi + 20]; the box is
    // compared against the points as given.
    bool inside = e[c] + CollisionMargin >= lo[c] && hi[c] + CollisionMargin >= e[c];
    if (!inside) return false;
  }
  float out[3];
  for (int c = 0; c < 3; ++c) {
    // Example: box x 0 to 100, start x -50, end x 10: end is inside, start is below, so the x
    // component is pushed out to -20.
    if (s[c] <= lo[c]) {
      out[c] = lo[c] - CollisionMargin;
    } else if (s[c] >= hi[c]) {
      out[c] = hi[c] + CollisionMargin;
    } else {
      // An axis on which the start already lay between the box's faces keeps the end's value.
      out[c] = e[c];
    }
  }
  POut = {out[0], out[1], out[2]};
  return true;
}
