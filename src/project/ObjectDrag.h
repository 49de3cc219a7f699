// Objects dragged with the mouse: over the ground, each keeping its height above the terrain so
// that they follow hills, or (Shift) straight up and down.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/ViewRay.h"
#include "objects/EObject.h"

class ELandScape;

class ObjectDrag {
 public:
  // A press at `grab` (the ground point under the cursor, or where it would be) starts moving
  // `objects` from where they stand. The objects and the terrain must outlive the drag.
  ObjectDrag(std::vector<EObject*> objects, const ELandScape& land, const D3DVECTOR& grab);

  // The cursor's line of sight now. Over the ground the objects move by as much as the ground
  // point under the cursor did since the press; off the terrain the line is met with the level
  // of the ground where the drag began. `vertical` (Shift) moves them only up and down, by as
  // much as the line rises or falls across the grabbed point. With `grid`, x and z land on its
  // multiples. Switching between the two carries on from where the objects are.
  void Follow(const ViewRay& ray, bool vertical, std::optional<double> grid);

  // Where the objects stood at the press, in the order given.
  const std::vector<EObject*>& Objects() const { return objects_; }
  const std::vector<EObject::Placement>& Before() const { return before_; }
  // Where each object stands now: what one move of the whole drag redoes.
  std::vector<std::array<float, 3>> Positions() const;
  bool Moved() const;

 private:
  struct Start {
    double x, y, z;
    std::optional<double> clearance;  // height above the ground; none without ground
  };
  void Rebase(const D3DVECTOR& grab, bool vertical);
  // The ground the ray meets, or else the level plane through the grabbed point.
  std::optional<D3DVECTOR> GroundOrLevel(const ViewRay& ray) const;
  void MoveTo(EObject& object, double x, double y, double z);

  std::vector<EObject*> objects_;
  std::vector<EObject::Placement> before_;
  const ELandScape& land_;
  std::vector<Start> starts_;
  D3DVECTOR grab_;
  bool vertical_ = false;
};
