// The drawing device the engine talks to: a small Direct3D-8-style interface with exactly the
// operations the engine uses. Two implementations: the OpenGL device (the 3D view) and the
// recording device (tests, benchmarks, the batch tool).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/D3DTypes.h"
#include "platform/TexturePicture.h"

constexpr uint32_t D3DPT_TRIANGLELIST = 4;

// A vertex buffer. Every device keeps the bytes last written, so what a buffer holds is
// observable whatever draws it.
class VertexBuffer {
 public:
  virtual ~VertexBuffer() = default;
  VertexBuffer(const VertexBuffer&) = delete;
  VertexBuffer& operator=(const VertexBuffer&) = delete;

  uint32_t Length() const { return static_cast<uint32_t>(bytes_.size()); }
  std::span<const uint8_t> Bytes() const { return bytes_; }
  // The contents read as vertices (Length() / 24 of them).
  std::span<const LitVertex> Vertices() const {
    return {reinterpret_cast<const LitVertex*>(bytes_.data()), bytes_.size() / sizeof(LitVertex)};
  }

 protected:
  explicit VertexBuffer(uint32_t length) : bytes_(length) {}

 private:
  friend class GraphicsDevice;
  std::vector<uint8_t> bytes_;
};

// A texture made from an image file.
class Texture {
 public:
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& Path() const { return path_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 protected:
  Texture(std::string path, int width, int height) : path_(std::move(path)), width_(width), height_(height) {}

 private:
  std::string path_;
  int width_, height_;
};

// The ground's added paint layers as a device draws them over the terrain (SetGroundLayers). A
// pixel draws the terrain's texture (layer 0) and at most GroundCellLayers added layers, whatever
// their number: those its cell of the grid names, so that the cost stays the same as layers are
// added.
inline constexpr int GroundCellLayers = 4;
// The size the layers' pictures are drawn at.
inline constexpr int GroundPictureSize = 256;

// One cell of the grid: the added layers drawn in it (1.., 0 for a slot unused) and their weights
// (0..255) at its corners (row, column), (row, column + 1), (row + 1, column), (row + 1, column + 1),
// blended across the cell. Layer 0 takes what they leave of 255.
struct GroundCell {
  std::array<uint8_t, GroundCellLayers> layers{};
  std::array<std::array<uint8_t, GroundCellLayers>, 4> weights{};  // [corner][slot]

  friend bool operator==(const GroundCell&, const GroundCell&) = default;
};

// What a device keeps for the ground's layers: a picture of each (grey until written), the cells
// of a grid CellsPerSide() wide, and the layer of every face drawn with SetGroundLayers' face
// materials. Every device keeps the cells and face materials last written, so what is drawn is
// observable whatever draws it.
class GroundLayerTextures {
 public:
  virtual ~GroundLayerTextures() = default;
  GroundLayerTextures(const GroundLayerTextures&) = delete;
  GroundLayerTextures& operator=(const GroundLayerTextures&) = delete;

  int Count() const { return count_; }
  int CellsPerSide() const { return cellsPerSide_; }
  // Cell (row, column) at [row * CellsPerSide() + column].
  std::span<const GroundCell> Cells() const { return cells_; }
  std::span<const uint8_t> FaceMaterials() const { return faceMaterials_; }

 protected:
  GroundLayerTextures(int count, int cellsPerSide)
      : count_(count),
        cellsPerSide_(cellsPerSide),
        cells_(static_cast<std::size_t>(cellsPerSide) * cellsPerSide) {}

 private:
  friend class GraphicsDevice;
  int count_, cellsPerSide_;
  std::vector<GroundCell> cells_;
  std::vector<uint8_t> faceMaterials_;
};

// The presentation parameters of the editor's square 3D view, `width` pixels wide.
D3DPRESENT_PARAMETERS ViewPresentParameters(uint32_t width);

class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;

  virtual const D3DPRESENT_PARAMETERS& PresentParameters() const = 0;

  virtual void SetRenderState(uint32_t state, uint32_t value) = 0;
  virtual void SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) = 0;
  virtual void SetTransform(uint32_t which, const D3DMATRIX& matrix) = 0;
  virtual void SetLight(uint32_t index, const D3DLIGHT8& light) = 0;
  virtual void LightEnable(uint32_t index, bool enable) = 0;

  virtual void Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) = 0;
  virtual void BeginScene() = 0;
  virtual void EndScene() = 0;
  virtual void Present() = 0;

  virtual std::shared_ptr<VertexBuffer> CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf,
                                                           uint32_t pool) = 0;
  // Replaces `count` bytes at `offset` at once; writing past the end raises std::out_of_range.
  void WriteVertexBuffer(VertexBuffer& buffer, uint32_t offset, uint32_t count, const void* source,
                         uint32_t flags = 0);

  virtual void SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t stride) = 0;
  virtual void SetVertexShader(uint32_t fvf) = 0;
  // nullptr draws untextured (white times the vertex colour).
  virtual void SetTexture(uint32_t stage, Texture* texture) = 0;
  virtual void DrawPrimitive(uint32_t primitiveType, uint32_t startVertex, uint32_t primitiveCount) = 0;

  // A texture of the picture.
  virtual std::shared_ptr<Texture> CreateTexture(const TexturePicture& picture) = 0;

  // Textures for `count` added ground layers over a grid of `cellsPerSide` × `cellsPerSide` cells:
  // every picture grey and every cell layer 0 alone until written. Null from a device that draws
  // no layers.
  virtual std::shared_ptr<GroundLayerTextures> CreateGroundLayers(int count, int cellsPerSide);
  // Layer `layer`'s (1..Count()) picture, drawn at GroundPictureSize × GroundPictureSize (scaled
  // to it when its size differs). Raises std::out_of_range for a layer it does not have.
  void WriteGroundPicture(GroundLayerTextures& layers, int layer, const QImage& picture);
  // Rows row0..row1 of the cells from `rows`, whole rows one after the other. Raises
  // std::out_of_range outside the grid.
  void WriteGroundCells(GroundLayerTextures& layers, int row0, int row1, const GroundCell* rows);
  // The layer (0..Count()) of every face, in the order a face-material draw draws them.
  void WriteGroundFaceMaterials(GroundLayerTextures& layers, std::span<const uint8_t> materials);
  // Until set again, triangle lists draw as the terrain's ground: stage 0's texture is layer 0,
  // blended with `layers` by their cells over a `gridSize`-cell grid whose texture coordinates run
  // 0..1; layer k's picture repeats `tilings[k - 1]` times. With `faceMaterials` the draw's
  // triangle i shows layer FaceMaterials()[i] alone instead. Null `layers`: drawn as any other
  // triangles.
  virtual void SetGroundLayers(GroundLayerTextures* layers, const std::vector<float>& tilings, int gridSize,
                               bool faceMaterials);
  // Reads the image file (format from its content) into a texture; raises a FileError naming the
  // file when it cannot be read.
  std::shared_ptr<Texture> CreateTextureFromFile(const std::string& path);

 protected:
  // Called after the bytes of `buffer` in [offset, offset + count) changed.
  virtual void OnVertexBufferWritten(VertexBuffer& buffer, uint32_t offset, uint32_t count,
                                     uint32_t flags) = 0;
  // Called after the write of the same name has been checked (and the cells or materials kept).
  virtual void OnGroundPictureWritten(GroundLayerTextures& layers, int layer, const QImage& picture);
  virtual void OnGroundCellsWritten(GroundLayerTextures& layers, int row0, int row1);
  virtual void OnGroundFaceMaterialsWritten(GroundLayerTextures& layers);
};
