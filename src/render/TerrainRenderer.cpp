#include "render/TerrainRenderer.h"

#include "terrain/ELandScape.h"

void TerrainRenderer::Sync(ELandScape& land) {
  if (!land.IsLoaded()) {
    buffer_.reset();
    generation_ = land.Generation();
    return;
  }
  const std::vector<LitVertex>& vertices = land.Vertices();
  if (land.Generation() != generation_ || !buffer_) {
    generation_ = land.Generation();
    land.TakeChangedVertices();
    vertexCount_ = static_cast<uint32_t>(vertices.size());
    const auto length = static_cast<uint32_t>(VertexSize * vertices.size());
    buffer_ = device_.CreateVertexBuffer(length, 0, D3DFVF_LITVERTEX, D3DPOOL_DEFAULT);
    device_.WriteVertexBuffer(*buffer_, 0, length, vertices.data());
    if (land.GetTexture() != picture_) {
      picture_ = land.GetTexture();
      texture_ = picture_ ? device_.CreateTexture(*picture_) : nullptr;
    }
    return;
  }
  const ELandScape::VertexRange changed = land.TakeChangedVertices();
  if (changed.Empty()) return;
  device_.WriteVertexBuffer(*buffer_, static_cast<uint32_t>(VertexSize * changed.first),
                            static_cast<uint32_t>(VertexSize * (changed.end - changed.first)),
                            vertices.data() + changed.first);
}

void TerrainRenderer::Draw() {
  if (!buffer_) return;
  device_.SetStreamSource(0, buffer_.get(), static_cast<uint32_t>(VertexSize));
  device_.SetVertexShader(D3DFVF_LITVERTEX);
  device_.SetTexture(0, texture_.get());
  // The two zero vertices at the end make no whole triangle.
  device_.DrawPrimitive(D3DPT_TRIANGLELIST, 0, vertexCount_ / 3);
}
