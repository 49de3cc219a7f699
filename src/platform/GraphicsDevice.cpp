#include "platform/GraphicsDevice.h"

#include <cstring>
#include <stdexcept>

void GraphicsDevice::WriteVertexBuffer(VertexBuffer& buffer, uint32_t offset, uint32_t count,
                                       const void* source, uint32_t flags) {
  if (static_cast<uint64_t>(offset) + count > buffer.Length()) {
    throw std::out_of_range("vertex buffer write of " + std::to_string(count) + " bytes at " +
                            std::to_string(offset) + " passes the end of a " +
                            std::to_string(buffer.Length()) + "-byte buffer");
  }
  if (count) std::memcpy(buffer.bytes_.data() + offset, source, count);
  OnVertexBufferWritten(buffer, offset, count, flags);
}

D3DPRESENT_PARAMETERS ViewPresentParameters(uint32_t width) {
  D3DPRESENT_PARAMETERS params;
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
std::shared_ptr<GroundLayerTextures> GraphicsDevice::CreateGroundLayers(const std::vector<QImage>&, int) {
  return nullptr;
}
void GraphicsDevice::WriteGroundWeights(GroundLayerTextures&, int, int, int, const uint8_t*) {}
void GraphicsDevice::SetGroundLayers(GroundLayerTextures*, const std::vector<float>&, int, bool) {}
