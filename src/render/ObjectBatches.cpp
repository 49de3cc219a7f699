#include "render/ObjectBatches.h"

#include <algorithm>
#include <map>

#include "engine/VectorMath.h"
#include "objects/EObject.h"

namespace {
bool SameObjects(std::span<const std::unique_ptr<EObject>> objects, const auto& placed) {
  return objects.size() == placed.size() &&
         std::equal(objects.begin(), objects.end(), placed.begin(),
                    [](const auto& object, const auto& p) { return object->Id() == p.id; });
}

// The picture a triangle is drawn with; null when its texture number names none.
const std::shared_ptr<const TexturePicture>& PictureOf(const EObject& object, int32_t tri) {
  static const std::shared_ptr<const TexturePicture> none;
  const auto& pictures = object.TexturePictures();
  const int16_t index = object.Triangle(tri).TexIndex;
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
    Fill(*objects[i], placed);
    for (const Slice& slice : placed.slices) {
      Batch& batch = batches_[slice.batch];
      const auto count = static_cast<uint32_t>(3 * slice.triangles.size());
      device_.WriteVertexBuffer(*batch.buffer, static_cast<uint32_t>(VertexSize) * slice.firstVertex,
                                static_cast<uint32_t>(VertexSize) * count, batch.vertices.data() + slice.firstVertex);
    }
  }
}

void ObjectBatches::Rebuild(std::span<const std::unique_ptr<EObject>> objects) {
  // Device textures already made are kept for the pictures still in use.
  std::map<const TexturePicture*, std::shared_ptr<Texture>> made;
  for (const Batch& batch : batches_) made[batch.picture.get()] = batch.texture;

  std::vector<Batch> batches;
  std::map<const TexturePicture*, std::size_t> batchOf;
  placed_.clear();
  placed_.reserve(objects.size());
  for (const auto& object : objects) {
    Placed placed{object->Id(), object->Revision(), {}};
    std::map<std::size_t, std::size_t> sliceOf;  // batch -> slice of this object
    for (int32_t tri = 1; tri <= object->NumTris; ++tri) {
      const std::shared_ptr<const TexturePicture>& picture = PictureOf(*object, tri);
      auto [at, added] = batchOf.try_emplace(picture.get(), batches.size());
      if (added) batches.push_back({picture, nullptr, nullptr, {}});
      auto [slice, newSlice] = sliceOf.try_emplace(at->second, placed.slices.size());
      if (newSlice) placed.slices.push_back({at->second, 0, {}});
      placed.slices[slice->second].triangles.push_back(tri);
    }
    for (Slice& slice : placed.slices) {
      std::vector<LitVertex>& vertices = batches[slice.batch].vertices;
      slice.firstVertex = static_cast<uint32_t>(vertices.size());
      vertices.resize(vertices.size() + 3 * slice.triangles.size());
    }
    placed_.push_back(std::move(placed));
  }
  batches_ = std::move(batches);
  for (std::size_t i = 0; i < objects.size(); ++i) Fill(*objects[i], placed_[i]);
  for (Batch& batch : batches_) {
    const auto found = made.find(batch.picture.get());
    if (found != made.end()) {
      batch.texture = found->second;
    } else if (batch.picture) {
      batch.texture = device_.CreateTexture(*batch.picture);
    }
    const auto length = static_cast<uint32_t>(VertexSize * batch.vertices.size());
    batch.buffer = device_.CreateVertexBuffer(length, 0, D3DFVF_LITVERTEX, D3DPOOL_DEFAULT);
    device_.WriteVertexBuffer(*batch.buffer, 0, length, batch.vertices.data());
  }
}

void ObjectBatches::Fill(const EObject& object, const Placed& placed) {
  for (const Slice& slice : placed.slices) {
    LitVertex* to = batches_[slice.batch].vertices.data() + slice.firstVertex;
    for (int32_t tri : slice.triangles) to = std::copy_n(object.Triangle(tri).World.begin(), 3, to);
  }
}

void ObjectBatches::Draw() {
  if (batches_.empty()) return;
  device_.SetRenderState(D3DRS_LIGHTING, 0);
  device_.SetVertexShader(D3DFVF_LITVERTEX);
  for (const Batch& batch : batches_) {
    device_.SetStreamSource(0, batch.buffer.get(), static_cast<uint32_t>(VertexSize));
    device_.SetTexture(0, batch.texture.get());
    device_.DrawPrimitive(D3DPT_TRIANGLELIST, 0, static_cast<uint32_t>(batch.vertices.size() / 3));
  }
}

std::vector<ObjectBatches::Drawn> ObjectBatches::Batches() const {
  std::vector<Drawn> drawn;
  for (const Batch& batch : batches_) drawn.push_back({batch.buffer.get(), batch.texture.get()});
  return drawn;
}
