// Draws the placed objects batched by texture: the triangles of every object drawn with one
// texture lie together in one vertex buffer and are drawn with one call, whatever the number of
// objects. Each object owns a slice of every batch it draws into; a change of an object (its
// revision) rewrites only its own slices, and a change of which objects there are builds the
// batches anew.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/GraphicsDevice.h"

class EObject;

class ObjectBatches {
 public:
  explicit ObjectBatches(GraphicsDevice& device) : device_(device) {}

  // Uploads what changed since the last call.
  void Sync(std::span<const std::unique_ptr<EObject>> objects);
  // Draws every batch as last synced.
  void Draw();

  // What Draw draws: one range of the buffer per texture in use (null: untextured), in the order
  // the textures first appear among the objects' triangles.
  struct Drawn {
    const VertexBuffer* buffer;
    const Texture* texture;
    std::span<const LitVertex> vertices;  // what the range of the buffer holds
  };
  std::vector<Drawn> Batches() const;

 private:
  struct Batch {
    std::shared_ptr<const TexturePicture> picture;  // null: untextured
    std::shared_ptr<Texture> texture;
    uint32_t firstVertex, vertexCount;  // its range of the buffer
  };
  // An object's triangles (file order) drawn with one batch, from `firstVertex` of the buffer on.
  struct Slice {
    std::size_t batch;
    uint32_t firstVertex;
    std::vector<int32_t> triangles;
  };
  struct Placed {
    uint64_t id, revision;
    std::vector<Slice> slices;
  };

  void Rebuild(std::span<const std::unique_ptr<EObject>> objects);
  // Writes the slice's drawn vertices of `object` from `to` on.
  static void Fill(const EObject& object, const Slice& slice, LitVertex* to);

  GraphicsDevice& device_;
  std::vector<Batch> batches_;
  std::shared_ptr<VertexBuffer> buffer_;  // the device keeps what it holds
  std::vector<Placed> placed_;            // in table order
};
