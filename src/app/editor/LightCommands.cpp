/*
 * A Lighting pairs the light list with the shadow switch. The command stores a before and an after
 * state and applies one through the terrain getter, which is called afresh on each Do and Undo.
 */
#include "app/editor/LightCommands.h"

#include "terrain/ELandScape.h"

Lighting LightingOf(const ELandScape& land) { return {land.Lights(), land.UseShadows()}; }

LightingCommand::LightingCommand(const QString& text, std::function<ELandScape&()> land, Lighting before,
                                 Lighting after, CommandOutcome& outcome)
    : EditorCommand(text, outcome),
      land_(std::move(land)),
      before_(std::move(before)),
      after_(std::move(after)) {}

std::size_t LightingCommand::Bytes() const {
  // Counts each light vector's reserved capacity, not just its size.
  return sizeof(*this) + (before_.lights.capacity() + after_.lights.capacity()) * sizeof(LightSource);
}

void LightingCommand::Do() { Apply(after_); }

void LightingCommand::Undo() { Apply(before_); }

void LightingCommand::Apply(const Lighting& lighting) {
  land_().SetLighting(lighting.lights, lighting.useShadows);
}
