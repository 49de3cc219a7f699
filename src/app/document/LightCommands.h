// The terrain's lights as undo commands: every change (adding, removing or changing a light, the
// "Use Shadows" choice, a drag in the 3D view) keeps the whole lighting before and after it, so
// that undoing and redoing restore it exactly. The traces a step leaves unused stay with the
// command, so that stepping back casts no rays again.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/document/EditorCommand.h"
#include "terrain/ELandScape.h"
#include "terrain/TerrainLighting.h"

// The lights of a terrain and its "Use Shadows" choice.
struct Lighting {
  std::vector<LightSource> lights;
  bool useShadows = false;

  friend bool operator==(const Lighting&, const Lighting&) = default;
};

Lighting LightingOf(const ELandScape& land);

class LightingCommand : public EditorCommand {
 public:
  // `land` gives the terrain of the open project when the command runs.
  LightingCommand(const QString& text, std::function<ELandScape&()> land, Lighting before, Lighting after,
                  CommandOutcome& outcome);
  // The change baked aside already: its first Do takes the bake in instead of baking.
  LightingCommand(const QString& text, std::function<ELandScape&()> land, LightingAside baked,
                  CommandOutcome& outcome);
  std::size_t Bytes() const override;

 protected:
  void Do() override;
  void Undo() override;

 private:
  std::function<ELandScape&()> land_;
  Lighting before_, after_;
  // The traces of the lighting not shown, kept from when it was.
  LightBake beforeTraces_, afterTraces_;
  std::optional<LightingAside> baked_;  // until the first Do
};
