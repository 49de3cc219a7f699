// The terrain of the scene: a 79 × 79 grid of 300-unit cells whose corner heights come from the
// heightmap's levels, with one texture stretched over it. It holds data only (heights, faces,
// shading, the vertex list, the texture's picture); whatever draws it follows its change notices.
//
// World frame: Y up; the grid covers X and Z from 0 to 23700. The first grid index a (row)
// runs along world X and the heightmap's image rows; the second, b (column), along world Z and
// the image columns.
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileError.h"
#include "platform/TexturePicture.h"
#include "terrain/LightBake.h"
#include "terrain/TerrainLighting.h"
#include "terrain/TerrainMesh.h"

// A lighting baked aside, on any thread, from a copy of what the bake needs (BakeAside): the
// terrain takes it in with TakeLighting, without baking again.
struct LightingAside {
  std::vector<LightSource> lightsBefore, lights;
  bool useShadowsBefore = false, useShadows = false;
  TerrainMesh mesh;  // a copy of the terrain's, coloured by the bake
  LightBake bake;    // the traces of `lights`
  LightBake unused;  // the traces of the lights before that `lights` no longer use
};

class ELandScape {
 public:
  // Cells per side and cell edge length of every terrain Build builds.
  static constexpr int DefaultGridSize = 79;
  static constexpr float DefaultCellSize = 300.0f;

  ELandScape();
  // A terrain not built yet, with this one's texture: what a rebuild aside starts from (its
  // lights come with SetLightingForRebuild), without copying what the rebuild replaces. It may
  // be built on any thread.
  std::unique_ptr<ELandScape> Successor() const;

  // Rebuilds the whole terrain from `heights` with `texture` (null: untextured). With "Use
  // Shadows" on the light list is baked into the colours; with `progress` the bake reports there
  // and stops with WorkCancelled, leaving the terrain as it was, once cancel is asked. See
  // TerrainLoad.h for reading the files.
  void Build(const HeightArray& heights, std::shared_ptr<const TexturePicture> texture,
             Progress* progress = nullptr);
  // Rebuilds the vertex list from the faces, to be drawn whole.
  void ReloadWholeVB();
  // Wrap-around scrolling: moves one strip of cells to the side the camera heads to. Only
  // the signs count; dirx moves row strips along X first, then diry column strips along Z.
  // Changes the vertex list only: nothing is announced to be drawn anew.
  void UpdateLS(float diry, float dirx);

  // Position and texture coordinates of vertex `vertex` (rounded half to even, 1..6) of face
  // (a, b) (1..GridSize). Raise std::out_of_range outside those ranges.
  float GetX(int32_t a, int32_t b, float vertex) const;
  float GetY(int32_t a, int32_t b, float vertex) const;
  float GetZ(int32_t a, int32_t b, float vertex) const;
  float GetU(int32_t a, int32_t b, float vertex) const;
  float GetV(int32_t a, int32_t b, float vertex) const;

  // See TerrainRays.h.
  int16_t RayCollision(const D3DVECTOR& PStart, const D3DVECTOR& PEnd, D3DVECTOR& POut) const;
  bool RayCollisionHor(const D3DVECTOR& PStart, const D3DVECTOR& PEnd, D3DVECTOR& POut) const;
  bool RayCollisionDown(const D3DVECTOR& PStart, D3DVECTOR& POut) const;
  // Colours face (row Y, column X), both rounded half to even, red and rebuilds the vertex
  // list. A face outside the grid recolours nothing; the list is still rebuilt.
  void SelectFace(float X, float Y);
  // Every face takes the colours of its lighting again (the bake, or the slope shading): the
  // faces SelectFace marked are unmarked.
  void ClearMarks();
  // Sets the heights of grid corners `corners` (rows and columns 0..GridSize) to those of
  // `heights` and rebuilds only what they change: the cells around them (positions, normals,
  // colours) and, with shadows baked, the colours of cells whose light the new ground lets
  // through or blocks. Only the range of the vertex list those cells take changes, and is
  // announced. Returns the cells rebuilt or recoloured.
  CellBlock ChangeHeights(const HeightArray& heights, const CornerBlock& corners);
  // Bakes Lights() afresh into the face colours (see TerrainLighting.h), without uploading
  // them. Shadows are always cast.
  void Lighting(bool Shadows);

  // The lights and the "Use Shadows" choice the terrain is lit with; they outlast every Build.
  // With shadows on and at least one light the colours are the bake of the lights, otherwise
  // the slope shading. On a built terrain the colours follow at once: only lights whose kind
  // and position or direction changed cast rays again, and the vertex list changes in place.
  // `kept` holds traces of this terrain kept from an earlier lighting (what an earlier call
  // returned): lights they cover cast no rays. Returns the traces the new lighting no longer
  // uses, for whoever may bring the lighting before back.
  LightBake SetLighting(std::vector<LightSource> lights, bool useShadows, LightBake kept = {});
  // Lights SetLighting(lights, useShadows) would cast rays for.
  int FreshTraces(const std::vector<LightSource>& lights, bool useShadows) const;
  // Copies what a bake of the lighting needs; the terrain stays as it is. Raises
  // std::logic_error for a terrain not built.
  LightingAside CopyForBake(std::vector<LightSource> lights, bool useShadows) const;
  // Bakes `aside` on the thread that calls it, reporting a share per light traced; a cancel
  // (WorkCancelled) leaves it unusable.
  static void BakeAside(LightingAside& aside, Progress& progress);
  // Takes in a lighting baked aside from this terrain: its lights, colours (the vertex list is
  // announced whole) and traces. Returns the traces the lights before no longer use, as
  // SetLighting does. Raises std::logic_error, changing nothing, when the terrain's ground or
  // lighting changed since the copy.
  LightBake TakeLighting(LightingAside&& aside);
  // Sets what the next Build bakes and leaves the current colours alone: for a copy that is
  // about to be rebuilt.
  void SetLightingForRebuild(std::vector<LightSource> lights, bool useShadows);
  const std::vector<LightSource>& Lights() const { return lights_; }
  bool UseShadows() const { return useShadows_; }
  int16_t LightCount() const { return static_cast<int16_t>(lights_.size()); }
  // What the bake keeps per light, for the memory it takes.
  const LightBake& Bake() const { return bake_; }

  bool IsLoaded() const { return !mesh_.Empty(); }
  int16_t GridSize() const { return mesh_.GridSize(); }
  float CellSize() const { return mesh_.CellSize(); }
  // Cells and triangles of the grid (6241 and 12482).
  int FaceCount() const { return GridSize() * GridSize(); }
  int TriangleCount() const { return 2 * FaceCount(); }
  // Vertices drawn: the 6·GridSize² face vertices and two zero ones.
  double VertexCount() const { return static_cast<double>(vertices_.size()); }
  // The vertex list as drawn, as UpdateLS leaves it.
  const std::vector<LitVertex>& Vertices() const { return vertices_; }
  // The texture's picture; null before the first Build and when it could not be read.
  const std::shared_ptr<const TexturePicture>& GetTexture() const { return texture_; }
  const TerrainMesh& Mesh() const { return mesh_; }

  // Change notices for whatever draws the terrain. The generation changes whenever the vertex
  // list is built anew or the texture changes; generations are never reused, so a new terrain
  // never looks like one already drawn. Within a generation, vertices rewritten in place are
  // collected until the drawer takes them.
  struct VertexRange {
    uint32_t first = 0, end = 0;  // [first, end)
    bool Empty() const { return end <= first; }
  };
  uint64_t Generation() const { return generation_; }
  VertexRange TakeChangedVertices();
  // Counts the changes announced within a generation, for whoever follows the terrain without
  // taking its changes.
  uint64_t Revision() const { return revision_; }

 private:
  const LitVertex& VertexAt(int32_t a, int32_t b, float vertex) const;
  bool Baking() const { return useShadows_ && !lights_.empty(); }
  // Rewrites the whole vertex list from the faces and announces it, to be drawn anew in place.
  void RefreshVertexList();
  // The vertex list was built anew from the mesh.
  void NewVertexList();
  void VerticesChanged(uint32_t first, uint32_t end);
  // Copies the faces of `cells` into the vertex list, announcing the range from the first of
  // them to the last.
  void CopyCellsToVertexList(const CellBlock& cells);

  std::shared_ptr<const TexturePicture> texture_;
  TerrainMesh mesh_;
  std::vector<LitVertex> vertices_;
  std::vector<LitVertex> stripBuffer_;
  uint64_t generation_;
  VertexRange changed_;
  uint64_t revision_ = 0;
  std::vector<LightSource> lights_;
  bool useShadows_ = false;
  LightBake bake_;  // tied to mesh_
};
