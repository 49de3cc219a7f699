#include "render/TerrainRenderer.h"

#include <algorithm>

#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "platform/TextureImage.h"
#include "terrain/ELandScape.h"

void TerrainRenderer::Sync(ELandScape& land) {
  if (!land.IsLoaded()) {
    buffer_.reset();
    generation_ = land.Generation();
    return;
  }
  gridSize_ = land.GridSize();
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

namespace {
std::vector<std::string> PicturesOf(const GroundLayers& layers) {
  std::vector<std::string> pictures;
  for (const GroundLayer& layer : layers) pictures.push_back(layer.texture);
  return pictures;
}

// The rows of `before` and `after` between which they differ; row0 > row1 when none does.
std::pair<int, int> ChangedRows(const WeightMap& before, const WeightMap& after) {
  int row0 = WeightMapSize, row1 = -1;
  for (int row = 0; row < WeightMapSize; ++row) {
    const std::size_t at = WeightIndex(row, 0);
    if (std::equal(before.begin() + at, before.begin() + at + WeightMapSize, after.begin() + at)) continue;
    row0 = std::min(row0, row);
    row1 = row;
  }
  return {row0, row1};
}
}  // namespace

void TerrainRenderer::SyncGround(const GroundLayers& layers) {
  tilings_.clear();
  for (const GroundLayer& layer : layers) tilings_.push_back(layer.tiling);
  std::vector<std::string> pictures = PicturesOf(layers);
  if (pictures != groundPictures_) {
    groundPictures_ = std::move(pictures);
    std::vector<QImage> images;
    for (const std::string& stored : groundPictures_) {
      try {
        images.push_back(ReadTextureImage(ResolveStoredPath(stored)));
      } catch (const FileError&) {
        images.emplace_back();  // drawn grey; the problem was listed when the project opened
      }
    }
    groundTextures_ = device_.CreateGroundLayers(images, WeightMapSize);
    ground_ = GroundLayers(layers.size());
  }
  if (!groundTextures_) return;
  for (std::size_t k = 0; k < layers.size(); ++k) {
    const auto [row0, row1] = ChangedRows(ground_[k].weights, layers[k].weights);
    if (row0 > row1) continue;
    device_.WriteGroundWeights(*groundTextures_, static_cast<int>(k), row0, row1,
                               layers[k].weights.data() + WeightIndex(row0, 0));
    std::copy(layers[k].weights.begin() + WeightIndex(row0, 0),
              layers[k].weights.begin() + WeightIndex(row1 + 1, 0),
              ground_[k].weights.begin() + WeightIndex(row0, 0));
  }
}

void TerrainRenderer::Draw() {
  if (!buffer_) return;
  device_.SetStreamSource(0, buffer_.get(), static_cast<uint32_t>(VertexSize));
  device_.SetVertexShader(D3DFVF_LITVERTEX);
  device_.SetTexture(0, texture_.get());
  if (groundTextures_) device_.SetGroundLayers(groundTextures_.get(), tilings_, gridSize_, exportMaterials_);
  // The two zero vertices at the end make no whole triangle.
  device_.DrawPrimitive(D3DPT_TRIANGLELIST, 0, vertexCount_ / 3);
  if (groundTextures_) device_.SetGroundLayers(nullptr, {}, 0, false);
}
