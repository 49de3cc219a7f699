#include "terrain/LightsHost.h"

#include <stdexcept>
#include <string>

#include "terrain/ELandScape.h"

namespace {
void CheckIndex(int index, std::size_t count) {
  if (index < 0 || static_cast<std::size_t>(index) >= count) {
    throw std::out_of_range("light " + std::to_string(index) + " does not exist; the terrain has " +
                            std::to_string(count));
  }
}
}  // namespace

const std::vector<LightSource>& DirectLightsHost::Lights() const { return land_.Lights(); }
bool DirectLightsHost::UseShadows() const { return land_.UseShadows(); }

void DirectLightsHost::AddLight(const LightSource& light) {
  std::vector<LightSource> lights = land_.Lights();
  lights.push_back(light);
  land_.SetLighting(std::move(lights), land_.UseShadows());
}

void DirectLightsHost::RemoveLight(int index) {
  std::vector<LightSource> lights = land_.Lights();
  CheckIndex(index, lights.size());
  lights.erase(lights.begin() + index);
  land_.SetLighting(std::move(lights), land_.UseShadows());
}

void DirectLightsHost::ChangeLight(int index, const LightSource& light) { Replace(index, light); }

void DirectLightsHost::Replace(int index, const LightSource& light) {
  std::vector<LightSource> lights = land_.Lights();
  CheckIndex(index, lights.size());
  lights[index] = light;
  land_.SetLighting(std::move(lights), land_.UseShadows());
}

void DirectLightsHost::SetUseShadows(bool on) { land_.SetLighting(land_.Lights(), on); }

void DirectLightsHost::DragTo(int index, const D3DVECTOR& position) {
  CheckIndex(index, land_.Lights().size());
  LightSource light = land_.Lights()[index];
  light.Position = position;
  Replace(index, light);
}
