/*
 * Implements the lighting undo command: Do and Undo each install one Lighting through SetLighting,
 * handing over the traces kept for that lighting and storing the traces given back for the other
 * one. The traces thus pass between beforeTraces_ and afterTraces_, and the side just handed over
 * is reset to an empty LightBake.
 */
#include "app/document/LightCommands.h"

Lighting LightingOf(const ELandScape& land) { return {land.Lights(), land.UseShadows()}; }

LightingCommand::LightingCommand(const QString& text, std::function<ELandScape&()> land, Lighting before,
                                 Lighting after, CommandOutcome& outcome)
    : EditorCommand(text, outcome),
      land_(std::move(land)),
      before_(std::move(before)),
      after_(std::move(after)) {}

LightingCommand::LightingCommand(const QString& text, std::function<ELandScape&()> land, LightingAside baked,
                                 CommandOutcome& outcome)
    : EditorCommand(text, outcome),
      land_(std::move(land)),
      before_{baked.lightsBefore, baked.useShadowsBefore},
      after_{baked.lights, baked.useShadows},
      baked_(std::move(baked)) {}

std::size_t LightingCommand::Bytes() const {
  // Light vectors are counted by capacity, traces by what MemoryBytes reports.
  return sizeof(*this) + (before_.lights.capacity() + after_.lights.capacity()) * sizeof(LightSource) +
         beforeTraces_.MemoryBytes() + afterTraces_.MemoryBytes();
}

void LightingCommand::Do() {
  ELandScape& land = land_();
  if (baked_) {
    // Moving out and resetting means only the first Do takes the bake in; every redo after an Undo
    // takes the SetLighting path with the traces Undo kept.
    LightingAside baked = std::move(*baked_);
    baked_.reset();
    beforeTraces_ = land.TakeLighting(std::move(baked));
    return;
  }
  beforeTraces_ = land.SetLighting(after_.lights, after_.useShadows, std::move(afterTraces_));
  afterTraces_ = LightBake();
}

void LightingCommand::Undo() {
  afterTraces_ = land_().SetLighting(before_.lights, before_.useShadows, std::move(beforeTraces_));
  beforeTraces_ = LightBake();
}
