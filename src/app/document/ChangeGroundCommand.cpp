/*
 * Keeps a change of the ground's paint layers as two whole copies, before and after. Do and Undo
 * assign one copy to the scene, and Bytes adds up the memory both copies hold.
 */
#include "app/document/ChangeGroundCommand.h"

#include "project/Scene.h"

ChangeGroundCommand::ChangeGroundCommand(Scene& scene, GroundLayers before, GroundLayers after,
                                         CommandOutcome& outcome, const QString& text, bool shown)
    : EditorCommand(text, outcome), scene_(scene), before_(std::move(before)), after_(std::move(after)) {
  if (shown) SkipNext();
}

std::size_t ChangeGroundCommand::Bytes() const {
  std::size_t bytes = sizeof(*this);
  for (const GroundLayers* layers : {&before_, &after_}) {
    // Capacity rather than size, so the count covers the buffers the layers actually hold.
    for (const GroundLayer& layer : *layers)
      bytes += sizeof(layer) + layer.weights.capacity() + layer.texture.capacity();
  }
  return bytes;
}

void ChangeGroundCommand::Do() { scene_.Ground = after_; }

void ChangeGroundCommand::Undo() { scene_.Ground = before_; }
