// Every change of the terrain's lights goes through this interface, so that the editor can make
// each one an undo step. Lights are numbered 0.. in list order.
#pragma once

#include <vector>

#include "terrain/TerrainLighting.h"

class ELandScape;

class LightsHost {
 public:
  virtual ~LightsHost() = default;

  virtual const std::vector<LightSource>& Lights() const = 0;
  virtual bool UseShadows() const = 0;

  // Appends a light.
  virtual void AddLight(const LightSource& light) = 0;
  virtual void RemoveLight(int index) = 0;
  // Replaces light `index` (kind, place, colour) with `light`.
  virtual void ChangeLight(int index, const LightSource& light) = 0;
  virtual void SetUseShadows(bool on) = 0;
  // A drag of light `index`: BeginDrag, any number of DragTo (the light's new position), then
  // EndDrag. The whole drag is one change.
  virtual void BeginDrag(int index) = 0;
  virtual void DragTo(int index, const D3DVECTOR& position) = 0;
  virtual void EndDrag() = 0;
};

// Raises std::out_of_range, naming both numbers, unless `index` names one of `count` lights.
void CheckLightIndex(int index, std::size_t count);
// The light list after one change, for every host to apply in its own way. A light number that
// names no light raises std::out_of_range.
std::vector<LightSource> WithLightRemoved(std::vector<LightSource> lights, int index);
std::vector<LightSource> WithLightReplaced(std::vector<LightSource> lights, int index,
                                           const LightSource& light);

// Applies every change to a terrain at once, without undo.
class DirectLightsHost : public LightsHost {
 public:
  explicit DirectLightsHost(ELandScape& land) : land_(land) {}

  const std::vector<LightSource>& Lights() const override;
  bool UseShadows() const override;
  void AddLight(const LightSource& light) override;
  void RemoveLight(int index) override;
  void ChangeLight(int index, const LightSource& light) override;
  void SetUseShadows(bool on) override;
  void BeginDrag(int) override {}
  void DragTo(int index, const D3DVECTOR& position) override;
  void EndDrag() override {}

 private:
  ELandScape& land_;
};
