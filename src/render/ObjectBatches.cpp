/*
 * Keeps one vertex buffer in which each texture's batch is a contiguous range, and each object
 * owns a slice of every batch it draws into. Sync compares the objects' ids with placed_. A
 * changed list or order calls Rebuild, which sorts every triangle again, lays out the batches,
 * fills the whole buffer and keeps device textures by picture. Otherwise only objects whose
 * revision moved are written again, over their slices' existing offsets, with the same triangles'
 * current world vertices.
 */
#include "render/ObjectBatches.h"

#include <algorithm>
#include <map>

#include "engine/VectorMath.h"
#include "objects/EObject.h"

namespace {
// The same ids must come in the same order; a swap of two objects counts as a different list.
bool SameObjects(std::span<const std::unique_ptr<EObject>> objects, const auto& placed) {
  return objects.size() == placed.size() &&
         std::equal(objects.begin(), objects.end(), placed.begin(),
                    [](const auto& object, const auto& p) { return object->Id() == p.id; });
}

// The picture a triangle is drawn with; null when its texture number names none.
const std::shared_ptr<const TexturePicture>& PictureOf(const EObject& object, int32_t tri) {
  // The empty static lets the function return a reference in both cases.
  static const std::shared_ptr<const TexturePicture> none;
  const auto& pictures = object.TexturePictures();
  const int16_t index = object.Triangle(tri).TexIndex;
  // TexIndex counts from 1. Zero or a number past the list gives null, which puts the triangle in
  // the untextured batch.
  return index >= 1 && index <= static_cast<int>(pictures.size()) ? pictures[index - 1] : none;
}
}  // namespace

void ObjectBatches::Sync(std::span<const std::unique_ptr<EObject>> objects) {
  if (!SameObjects(objects, placed_)) {
    Rebuild(objects);
    return;
  }
  for (std::size_t i = 0; i < objects.size(); ++i) {
    Placed& placed = placed_[i];
    if (objects[i]->Revision() == placed.revision) continue;
    placed.revision = objects[i]->Revision();
    std::vector<LitVertex> vertices;
    for (const Slice& slice : placed.slices) {
      // A slice holds 3 vertices per triangle. It is written at byte VertexSize × firstVertex of
      // the shared buffer.
      vertices.resize(3 * slice.triangles.size());
      Fill(*objects[i], slice, vertices.data());
      device_.WriteVertexBuffer(*buffer_, static_cast<uint32_t>(VertexSize) * slice.firstVertex,
                                static_cast<uint32_t>(VertexSize * vertices.size()), vertices.data());
    }
  }
}

void ObjectBatches::Rebuild(std::span<const std::unique_ptr<EObject>> objects) {
  // Device textures already made are kept for the pictures still in use.
  std::map<const TexturePicture*, std::shared_ptr<Texture>> made;
  // Textures are keyed by picture pointer. Those whose picture no batch uses again are no longer
  // held here once batches_ is replaced.
  for (const Batch& batch : batches_) made[batch.picture.get()] = batch.texture;

  // Each object's triangles sorted into batches, then each batch's slices laid out in turn.
  std::vector<Batch> batches;
  std::map<const TexturePicture*, std::size_t> batchOf;
  placed_.clear();
  placed_.reserve(objects.size());
  for (const auto& object : objects) {
    Placed placed{object->Id(), object->Revision(), {}};
    std::map<std::size_t, std::size_t> sliceOf;  // batch -> slice of this object
    for (int32_t tri = 1; tri <= object->NumTris(); ++tri) {
      const std::shared_ptr<const TexturePicture>& picture = PictureOf(*object, tri);
      // Batch indexes follow the order in which pictures first appear. Every null picture maps to
      // the same key, so there is one untextured batch.
      auto [at, added] = batchOf.try_emplace(picture.get(), batches.size());
      if (added) batches.push_back({picture, nullptr, 0, 0});
      auto [slice, newSlice] = sliceOf.try_emplace(at->second, placed.slices.size());
      if (newSlice) placed.slices.push_back({at->second, 0, {}});
      placed.slices[slice->second].triangles.push_back(tri);
    }
    for (Slice& slice : placed.slices) {
      // Example: object A puts 2 triangles in batch 0, so its slice starts at 0 and the batch
      // reaches 6. Object B then adds 1 triangle there, so its slice starts at 6 and the batch
      // reaches 9.
      slice.firstVertex = batches[slice.batch].vertexCount;  // within the batch for now
      batches[slice.batch].vertexCount += static_cast<uint32_t>(3 * slice.triangles.size());
    }
    placed_.push_back(std::move(placed));
  }
  // Batches are laid end to end. With batch 0 holding 9 vertices, batch 1 starts at 9, and each
  // slice in it moves up by 9 below.
  uint32_t next = 0;
  for (Batch& batch : batches) {
    batch.firstVertex = next;
    next += batch.vertexCount;
  }
  for (Placed& placed : placed_) {
    for (Slice& slice : placed.slices) slice.firstVertex += batches[slice.batch].firstVertex;
  }
  batches_ = std::move(batches);
  std::vector<LitVertex> vertices(next);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    for (const Slice& slice : placed_[i].slices)
      Fill(*objects[i], slice, vertices.data() + slice.firstVertex);
  }
  for (Batch& batch : batches_) {
    const auto found = made.find(batch.picture.get());
    if (found != made.end()) {
      batch.texture = found->second;
    } else if (batch.picture) {
      // The untextured batch gets no texture and is drawn with texture 0 unset.
      batch.texture = device_.CreateTexture(*batch.picture);
    }
  }
  buffer_.reset();
  // Every batch comes from at least one triangle, so no vertices means no batches. Draw and
  // Batches then never reach the null buffer.
  if (vertices.empty()) return;
  const auto length = static_cast<uint32_t>(VertexSize * vertices.size());
  buffer_ = device_.CreateVertexBuffer(length, 0, D3DFVF_LITVERTEX, D3DPOOL_DEFAULT);
  device_.WriteVertexBuffer(*buffer_, 0, length, vertices.data());
}

void ObjectBatches::Fill(const EObject& object, const Slice& slice, LitVertex* to) {
  // copy_n returns the end of what it wrote, so each triangle's three world vertices follow the
  // last.
  for (int32_t tri : slice.triangles) to = std::copy_n(object.Triangle(tri).World.begin(), 3, to);
}

void ObjectBatches::Draw() {
  if (batches_.empty()) return;
  device_.SetRenderState(D3DRS_LIGHTING, 0);
  device_.SetStreamSource(0, buffer_.get(), static_cast<uint32_t>(VertexSize));
  device_.SetVertexShader(D3DFVF_LITVERTEX);
  for (const Batch& batch : batches_) {
    device_.SetTexture(0, batch.texture.get());
    device_.DrawPrimitive(D3DPT_TRIANGLELIST, batch.firstVertex, batch.vertexCount / 3);
  }
}

std::vector<ObjectBatches::Drawn> ObjectBatches::Batches() const {
  std::vector<Drawn> drawn;
  for (const Batch& batch : batches_)
    drawn.push_back({buffer_.get(), batch.texture.get(),
                     buffer_->Vertices().subspan(batch.firstVertex, batch.vertexCount)});
  return drawn;
}
