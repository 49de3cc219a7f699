/*
 * Keeps the terrain's vertex buffer, the ground layer textures and the export-materials buffer in
 * step with the landscape and its layers by comparing their generation and revision counters. Sync
 * follows the vertices: a new generation, or no buffer, uploads them all, otherwise only the range
 * the landscape reports changed. SyncGround follows the layers: cells are packed again in whole or
 * by rows, and pictures are read on a background task and written once each. Every change marks
 * the export stale, so it is rebuilt only when shown.
 */
#include "render/TerrainRenderer.h"

#include <algorithm>

#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "platform/TextureImage.h"
#include "render/ExportedGround.h"
#include "render/GroundCells.h"
#include "terrain/ELandScape.h"

void TerrainRenderer::Sync(ELandScape& land) {
  // buffer_ is null from here, so the next Sync after a load uploads everything whatever the
  // generation says.
  if (!land.IsLoaded()) {
    buffer_.reset();
    generation_ = land.Generation();
    return;
  }
  gridSize_ = land.GridSize();
  const std::vector<LitVertex>& vertices = land.Vertices();
  if (land.Generation() != generation_ || !buffer_) {
    generation_ = land.Generation();
    // The pending range is taken and dropped because the whole list is written below; otherwise
    // the next Sync would write it again.
    land.TakeChangedVertices();
    exportStale_ = true;
    vertexCount_ = static_cast<uint32_t>(vertices.size());
    const auto length = static_cast<uint32_t>(VertexSize * vertices.size());
    buffer_ = device_.CreateVertexBuffer(length, 0, D3DFVF_LITVERTEX, D3DPOOL_DEFAULT);
    device_.WriteVertexBuffer(*buffer_, 0, length, vertices.data());
    // A device texture is made only when the picture changes. A null picture leaves the terrain
    // untextured.
    if (land.GetTexture() != picture_) {
      picture_ = land.GetTexture();
      texture_ = picture_ ? device_.CreateTexture(*picture_) : nullptr;
    }
    return;
  }
  const ELandScape::VertexRange changed = land.TakeChangedVertices();
  if (changed.Empty()) return;
  exportStale_ = true;
  // Example: first 100, end 130 writes 30 vertices from byte 100 × VertexSize.
  device_.WriteVertexBuffer(*buffer_, static_cast<uint32_t>(VertexSize * changed.first),
                            static_cast<uint32_t>(VertexSize * (changed.end - changed.first)),
                            vertices.data() + changed.first);
}

void TerrainRenderer::SyncGround(const ELandScape& land, const GroundLayers& layers) {
  if (layers.Generation() != groundGeneration_) {
    NewGround(layers);
  } else if (layers.Revision() != groundRevision_) {
    const GroundLayers::RowRange rows = layers.RowsChangedSince(groundRevision_);
    groundRevision_ = layers.Revision();
    exportStale_ = true;
    // The cells on either side of every changed sample row.
    if (!rows.Empty())
      WriteCells(layers, std::max(0, rows.first - 1), std::min(GroundCellsPerSide - 1, rows.end - 1));
  }
  if (groundTextures_) SyncPictures();
  if (exportMaterials_ && groundTextures_ && land.IsLoaded()) SyncExportGround(land, layers);
}

void TerrainRenderer::NewGround(const GroundLayers& layers) {
  groundGeneration_ = layers.Generation();
  groundRevision_ = layers.Revision();
  exportStale_ = true;
  tilings_.clear();
  std::vector<std::string> pictures;
  for (const GroundLayer& layer : layers) {
    tilings_.push_back(layer.tiling);
    pictures.push_back(layer.texture);
  }
  // The device's layer array is made again only when the list of pictures differs. Every picture
  // then has to be written into it again. A change of tiling alone only updates tilings_.
  if (pictures != groundPictures_ || !groundTextures_) {
    groundPictures_ = std::move(pictures);
    groundTextures_ = device_.CreateGroundLayers(static_cast<int>(layers.size()), GroundCellsPerSide);
    pictureWritten_.assign(layers.size(), false);
  }
  // The device may give no layer array; cells and pictures are then skipped.
  if (groundTextures_) WriteCells(layers, 0, GroundCellsPerSide - 1);
}

void TerrainRenderer::WriteCells(const GroundLayers& layers, int row0, int row1) {
  if (!groundTextures_) return;
  const std::vector<GroundCell> cells = PackGroundCells(layers, row0, row1);
  device_.WriteGroundCells(*groundTextures_, row0, row1, cells.data());
}

void TerrainRenderer::SyncPictures() {
  std::vector<std::string> missing;
  for (std::size_t k = 0; k < groundPictures_.size(); ++k) {
    // Slot k + 1 holds the picture of layer k + 1, matching the layer numbers in the cells.
    if (pictureWritten_[k]) continue;
    const auto read = readPictures_.find(groundPictures_[k]);
    if (read == readPictures_.end()) {
      missing.push_back(groundPictures_[k]);
      continue;
    }
    device_.WriteGroundPicture(*groundTextures_, static_cast<int>(k + 1), read->second);
    pictureWritten_[k] = true;
  }
  // Only one read runs at a time. Pictures still missing when it ends are read by a later call.
  if (missing.empty() || reader_.Busy()) return;
  reader_.Start(
      "Reading the ground's pictures",
      [this, missing](Progress& progress) -> BackgroundTask::Finish {
        auto pictures = std::make_shared<std::map<std::string, QImage>>();
        for (const std::string& stored : missing) {
          progress.StopIfCancelled();
          // operator[] inserts an empty image first, so a picture that fails to read is still
          // merged as an entry and is not read again.
          QImage& picture = (*pictures)[stored];
          try {
            picture = ReadTextureImage(ResolveStoredPath(stored))
                          .scaled(GroundPictureSize, GroundPictureSize, Qt::IgnoreAspectRatio,
                                  Qt::SmoothTransformation);
          } catch (const FileError&) {
            // Drawn grey: the project's open listed the picture as a problem.
          }
        }
        return [this, pictures] { readPictures_.merge(*pictures); };
      },
      [this, missing](std::exception_ptr) {
        // Out of memory or the like: drawn grey rather than read again at every frame.
        for (const std::string& stored : missing) readPictures_.try_emplace(stored);
      });
}

void TerrainRenderer::SyncExportGround(const ELandScape& land, const GroundLayers& layers) {
  // The export is rebuilt only after a change and only while it is shown. Turning it on after many
  // changes rebuilds it once.
  if (!exportStale_) return;
  exportStale_ = false;
  const ExportedGround ground = ExportGround(land, layers);
  exportVertexCount_ = static_cast<uint32_t>(ground.vertices.size());
  const auto length = static_cast<uint32_t>(VertexSize * ground.vertices.size());
  // The buffer is kept when the byte length is the same.
  if (!exportBuffer_ || exportBuffer_->Length() != length)
    exportBuffer_ = device_.CreateVertexBuffer(length, 0, D3DFVF_LITVERTEX, D3DPOOL_DEFAULT);
  device_.WriteVertexBuffer(*exportBuffer_, 0, length, ground.vertices.data());
  // One material per exported triangle, in the order of the export's vertices.
  device_.WriteGroundFaceMaterials(*groundTextures_, ground.layers);
}

void TerrainRenderer::Draw() {
  if (!buffer_) return;
  // Without the export buffer or the layer textures, the grid's own vertices are drawn.
  const bool exported = exportMaterials_ && exportBuffer_ && groundTextures_;
  device_.SetStreamSource(0, exported ? exportBuffer_.get() : buffer_.get(),
                          static_cast<uint32_t>(VertexSize));
  device_.SetVertexShader(D3DFVF_LITVERTEX);
  device_.SetTexture(0, texture_.get());
  if (groundTextures_) device_.SetGroundLayers(groundTextures_.get(), tilings_, gridSize_, exported);
  // The two zero vertices at the end of the terrain's list make no whole triangle.
  device_.DrawPrimitive(D3DPT_TRIANGLELIST, 0, (exported ? exportVertexCount_ : vertexCount_) / 3);
  // The layers are unset after the terrain, so the objects drawn next do not use them.
  if (groundTextures_) device_.SetGroundLayers(nullptr, {}, 0, false);
}
