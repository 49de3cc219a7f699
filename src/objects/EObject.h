// One placed instance of a textured model: the model as read (model space, the pictures of its
// textures), shared by every object placing it, and its own triangles as drawn (world space),
// position, heading and selection colour. It holds data only: whatever draws it follows its
// revision, which changes with every change of the drawn vertices. A triangle whose texture
// number names no texture of its model is drawn untextured.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/ModelFile.h"
#include "objects/TextureCache.h"
#include "platform/D3DTypes.h"
#include "platform/FileError.h"
#include "platform/TexturePicture.h"

// A model file read for placing, with the pictures of its textures: objects placing the same
// model can share one read.
struct ModelRead {
  ModelFile file;
  std::vector<std::shared_ptr<const TexturePicture>> textures;  // by texture number from 1
  std::vector<FileError> textureProblems;  // the textures that could not be read (left null)
};

// Reads the model file `FPath` (a stored path) and its textures through `cache`. A missing or
// malformed model file raises a FileError naming the file, line and item. A texture that cannot
// be read raises one too, or with `noteTextureProblems` is noted in textureProblems and drawn
// untextured. Safe to call from several threads at once. A large file reports its reading to
// `progress`, which may stop it (WorkCancelled).
ModelRead ReadModel(const std::string& FPath, TextureCache& cache, bool noteTextureProblems,
                    Progress* progress = nullptr);

struct ObjTriangle {
  std::array<LitVertex, 3> World;  // drawn: position, colour, texture coordinates
  int16_t TexIndex = 0;            // 1-based number among the model's textures
};

class EObject {
 public:
  static constexpr uint32_t UnselectedColor = 0x00FFFFFF;
  static constexpr uint32_t SelectedColor = 0x00FF6464;
  static constexpr uint32_t MarkedTriangleColor = 0x006464FF;

  // The cache must outlive the object.
  explicit EObject(TextureCache& textures);
  EObject(const EObject&) = delete;
  EObject& operator=(const EObject&) = delete;
  EObject(EObject&&) = default;
  EObject& operator=(EObject&&) = default;

  // Reads the model file `FPath` (stored path, "\models\tower.vtr"), places it at the position
  // turned to the horizontal direction and reads its textures.
  // Sets the caller's `diry` to 0. Called once, on a new object.
  // A missing or malformed model file or an unreadable texture raises a FileError naming the
  // file, line and item before the object or the caller's direction change (textures read on
  // the way are released again). Callers then drop the object: it is never added to the scene.
  // With `problems`, a texture that cannot be read is noted there instead and its triangles are
  // drawn untextured.
  void Init(const std::string& FPath, double posx, double posy, double posz, float& dirx, float& diry,
            float& dirz, std::vector<FileError>* problems = nullptr);
  // As Init, with the model already read: places `model`, read from `FPath`, level (the read
  // direction's vertical part is not used). Cannot fail.
  void InitFrom(std::shared_ptr<const ModelRead> model, const std::string& FPath, double posx, double posy,
                double posz, float dirx, float dirz);
  // Makes this new object stand for one whose model `FPath` could not be read, so that nothing
  // of the project is lost: a small untextured box on the position, listed as "<file name>
  // (missing)", movable and deletable like any object, and saved back with the path, position
  // and direction it was given. Cannot fail on the user's files.
  void InitPlaceholder(const std::string& FPath, double posx, double posy, double posz, float dirx,
                       float diry, float dirz);
  // True for an object made by InitPlaceholder: it has no model to export.
  bool IsPlaceholder() const { return placeholder_; }

  // Pushes a point moving from PStart to PEnd out of the model-space box grown by 20. Returns
  // whether PEnd was inside; POut receives the point to use.
  bool CheckCollision(const D3DVECTOR& PStart, const D3DVECTOR& PEnd, D3DVECTOR& POut) const;
  // Shifts the object and writes the selection colour into every vertex.
  void MoveNColor(double movx, double movy, double movz);
  // Chooses or unchooses the object and writes its colour into every vertex, so a marked
  // triangle goes even when the choice stays.
  void SetSelected(bool selected);
  // Turns the object about the vertical axis by sin(Alpha) radians. A direction argument equal
  // to 3 stands for the stored component. Writes the new direction back. Beta is not used.
  void Rotate(double Alpha, double Beta, float& dirx, float& diry, float& dirz);

  // World-space vertex `vertex` (1 to 3, rounded half to even) of triangle `tri` (1-based).
  // GetX/GetY/GetZ raise std::out_of_range outside those ranges; GetU/GetV return 0.
  float GetX(int32_t tri, float vertex) const;
  float GetY(int32_t tri, float vertex) const;
  float GetZ(int32_t tri, float vertex) const;
  float GetU(int32_t tri, float vertex) const;
  float GetV(int32_t tri, float vertex) const;

  // Where the object stands and how it is turned, down to every drawn vertex. Restoring it puts
  // the object back exactly (floating-point moves and turns cannot be reversed exactly); the
  // colours follow the current selection.
  struct Placement {
    std::vector<std::array<LitVertex, 3>> world;
    D3DVECTOR position, direction;
  };
  Placement SavePlacement() const;
  void RestorePlacement(const Placement& placement);

  // Tints one triangle blue until the next MoveNColor, SetSelected, Rotate or RestorePlacement;
  // other numbers change nothing.
  void ColorTris(int32_t WhatTri);

  int32_t NumTris() const { return static_cast<int32_t>(Tris.size()); }
  int32_t NumVertices() const { return 3 * NumTris(); }
  bool IsSelected() const { return selected_; }
  // The colour every vertex is drawn with, but a marked triangle.
  uint32_t Color() const { return selected_ ? SelectedColor : UnselectedColor; }
  // The model's name as listed to the user.
  const std::string& Name() const;
  // The path given to Init, as the project file stores it.
  const std::string& ModelPath() const { return modelPath_; }
  D3DVECTOR Position() const { return position_; }
  // The direction the object was placed or turned to, as the project file stores it.
  D3DVECTOR Direction() const { return direction_; }

  // Read access for tests and tools.
  struct Box {
    float MinX, MaxX, MinZ, MaxZ, MinY, MaxY;
  };
  Box ModelBox() const { return {MinX, MaxX, MinZ, MaxZ, MinY, MaxY}; }
  const ObjTriangle& Triangle(int32_t tri) const { return Tris.at(tri - 1); }
  // The model-space corners of triangle `tri` (1-based), Y up.
  const std::array<D3DVECTOR, 3>& ModelCorners(int32_t tri) const;
  // The picture a triangle is drawn with; nullptr when its TexIndex names none.
  const TexturePicture* TextureOf(int32_t tri) const;
  // That picture's path as the model file stores it ("\models\crate.bmp"); empty when none.
  std::string TexturePathOf(int32_t tri) const;
  // The pictures of the model's textures, by texture number from 1; a null one is drawn
  // untextured.
  const std::vector<std::shared_ptr<const TexturePicture>>& TexturePictures() const;

  // Change notices for whatever draws the object: the id is never reused by another object, and
  // the revision changes whenever any drawn vertex (position or colour) changes.
  uint64_t Id() const { return id_; }
  uint64_t Revision() const { return revision_; }
  const std::vector<ObjTriangle>& Triangles() const { return Tris; }
  // Changes whenever any World position changes, and differs between objects: what an index
  // over the drawn triangles compares to know what it must measure again.
  uint64_t PlacementStamp() const { return stamp_; }

 private:
  // nullptr when the triangle or the rounded vertex number is out of range.
  const LitVertex* FindVertex(int32_t tri, float vertex) const;
  const LitVertex& WorldVertex(int32_t tri, float vertex) const;
  void Build(std::shared_ptr<const ModelRead> model, const std::string& FPath, double posx, double posy,
             double posz, float dirx, float diry, float dirz);
  void PlaceWorld(float dx, float dy, float dz);
  void Restamp();
  // Writes Color() into every drawn vertex.
  void Recolor();

  std::shared_ptr<const ModelRead> model_;  // null until placed
  std::vector<ObjTriangle> Tris;
  float MinX = 0, MaxX = 0, MinZ = 0, MaxZ = 0, MinY = 0, MaxY = 0;
  std::string modelPath_;
  D3DVECTOR position_{};
  D3DVECTOR direction_{};
  bool selected_ = false;
  bool placeholder_ = false;
  uint64_t stamp_ = 0;

  TextureCache* cache_;
  uint64_t id_;
  uint64_t revision_ = 0;
};
