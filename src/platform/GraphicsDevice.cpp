/*
 * Implements the writes every device shares. Each write checks its arguments and raises
 * std::out_of_range before anything changes. It then stores the data in the buffer or layer
 * object, which it reaches as a friend, and calls the matching On...Written hook so the concrete
 * device can take the change. Devices without ground layers get the empty defaults here.
 */
#include "platform/GraphicsDevice.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

void GraphicsDevice::WriteVertexBuffer(VertexBuffer& buffer, uint32_t offset, uint32_t count,
                                       const void* source, uint32_t flags) {
  // The sum is taken in 64 bits so it cannot wrap past the check: offset 4294967295 plus count 2
  // gives 4294967297, not 1.
  if (static_cast<uint64_t>(offset) + count > buffer.Length()) {
    throw std::out_of_range("vertex buffer write of " + std::to_string(count) + " bytes at " +
                            std::to_string(offset) + " passes the end of a " +
                            std::to_string(buffer.Length()) + "-byte buffer");
  }
  // An empty write never reads `source`, but the hook still runs.
  if (count) std::memcpy(buffer.bytes_.data() + offset, source, count);
  OnVertexBufferWritten(buffer, offset, count, flags);
}

D3DPRESENT_PARAMETERS ViewPresentParameters(uint32_t width) {
  D3DPRESENT_PARAMETERS params;
  // Height copies width: the view's back buffer is always square.
  params.BackBufferWidth = width;
  params.BackBufferHeight = width;
  params.BackBufferFormat = D3DFMT_X8R8G8B8;
  params.BackBufferCount = 1;
  params.SwapEffect = D3DSWAPEFFECT_COPY_VSYNC;
  params.Windowed = 1;
  params.EnableAutoDepthStencil = 1;
  params.AutoDepthStencilFormat = D3DFMT_D16;
  return params;
}

std::shared_ptr<Texture> GraphicsDevice::CreateTextureFromFile(const std::string& path) {
  return CreateTexture(*ReadTexturePicture(path));
}

// A device without ground layers draws the terrain with its texture alone.
std::shared_ptr<GroundLayerTextures> GraphicsDevice::CreateGroundLayers(int, int) { return nullptr; }
void GraphicsDevice::SetGroundLayers(GroundLayerTextures*, const std::vector<float>&, int, bool) {}
void GraphicsDevice::OnGroundPictureWritten(GroundLayerTextures&, int, const QImage&) {}
void GraphicsDevice::OnGroundCellsWritten(GroundLayerTextures&, int, int) {}
void GraphicsDevice::OnGroundFaceMaterialsWritten(GroundLayerTextures&) {}

void GraphicsDevice::WriteGroundPicture(GroundLayerTextures& layers, int layer, const QImage& picture) {
  // Layers are numbered from 1, because layer 0 is the terrain's own texture and has no picture
  // here.
  if (layer < 1 || layer > layers.Count()) {
    throw std::out_of_range("ground layer " + std::to_string(layer) + " has no picture among " +
                            std::to_string(layers.Count()) + " layers");
  }
  OnGroundPictureWritten(layers, layer, picture);
}

void GraphicsDevice::WriteGroundCells(GroundLayerTextures& layers, int row0, int row1,
                                      const GroundCell* rows) {
  // row1 is inclusive, so rows 2..2 write a single row.
  if (row0 < 0 || row1 >= layers.CellsPerSide() || row1 < row0) {
    throw std::out_of_range("ground cell rows " + std::to_string(row0) + ".." + std::to_string(row1) +
                            " lie outside a grid of " + std::to_string(layers.CellsPerSide()) + " rows");
  }
  const auto width = static_cast<std::size_t>(layers.CellsPerSide());
  // With 64 cells per side, rows 2..3 copy 128 cells from `rows` into cells_ starting at index
  // 128.
  std::copy_n(rows, width * static_cast<std::size_t>(row1 - row0 + 1), layers.cells_.begin() + width * row0);
  OnGroundCellsWritten(layers, row0, row1);
}

void GraphicsDevice::WriteGroundFaceMaterials(GroundLayerTextures& layers,
                                              std::span<const uint8_t> materials) {
  const auto beyond =
      std::find_if(materials.begin(), materials.end(), [&](uint8_t layer) { return layer > layers.Count(); });
  if (beyond != materials.end()) {
    throw std::out_of_range("face " + std::to_string(beyond - materials.begin()) + " names ground layer " +
                            std::to_string(*beyond) + " of " + std::to_string(layers.Count()));
  }
  // The new list replaces the old one whole, whatever its length.
  layers.faceMaterials_.assign(materials.begin(), materials.end());
  OnGroundFaceMaterialsWritten(layers);
}
