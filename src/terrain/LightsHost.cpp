/*
 * Holds the index check, the list edits that every host shares, and the host without undo. That
 * host turns each edit into a whole new light list and hands it to the terrain's SetLighting
 * together with the current shadow setting.
 */
#include "terrain/LightsHost.h"

#include <stdexcept>
#include <string>

#include "terrain/ELandScape.h"

void CheckLightIndex(int index, std::size_t count) {
  if (index < 0 || static_cast<std::size_t>(index) >= count) {
    throw std::out_of_range("light " + std::to_string(index) + " does not exist; the terrain has " +
                            std::to_string(count));
  }
}

// The list is taken by value, so the caller's list is left alone and the edited copy is returned.
// The check runs before erase, so a bad index throws instead of erasing out of range.
std::vector<LightSource> WithLightRemoved(std::vector<LightSource> lights, int index) {
  CheckLightIndex(index, lights.size());
  lights.erase(lights.begin() + index);
  return lights;
}

std::vector<LightSource> WithLightReplaced(std::vector<LightSource> lights, int index,
                                           const LightSource& light) {
  CheckLightIndex(index, lights.size());
  lights[static_cast<std::size_t>(index)] = light;
  return lights;
}

const std::vector<LightSource>& DirectLightsHost::Lights() const { return land_.Lights(); }
bool DirectLightsHost::UseShadows() const { return land_.UseShadows(); }

void DirectLightsHost::AddLight(const LightSource& light) {
  std::vector<LightSource> lights = land_.Lights();
  lights.push_back(light);
  land_.SetLighting(std::move(lights), land_.UseShadows());
}

void DirectLightsHost::RemoveLight(int index) {
  land_.SetLighting(WithLightRemoved(land_.Lights(), index), land_.UseShadows());
}

void DirectLightsHost::ChangeLight(int index, const LightSource& light) {
  land_.SetLighting(WithLightReplaced(land_.Lights(), index, light), land_.UseShadows());
}

// The light list is passed again unchanged, so only the shadow setting differs.
void DirectLightsHost::SetUseShadows(bool on) { land_.SetLighting(land_.Lights(), on); }

// The index is checked before indexing Lights(). The light is then copied with only its Position
// changed, so its kind, direction and colour stay as they were.
void DirectLightsHost::DragTo(int index, const D3DVECTOR& position) {
  CheckLightIndex(index, land_.Lights().size());
  LightSource light = land_.Lights()[static_cast<std::size_t>(index)];
  light.Position = position;
  land_.SetLighting(WithLightReplaced(land_.Lights(), index, light), land_.UseShadows());
}
