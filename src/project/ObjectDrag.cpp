/*
 * Moves a set of objects as the cursor drags them. The constructor saves each object's placement
 * for undo, then calls Rebase, which stores the grab point, each object's start and its height
 * above the ground. Follow turns each view ray into a point on the ground, on the level plane
 * through the grab, or on an upright plane facing the camera. It then moves every object, through
 * MoveTo, by that point's offset from the grab. Switching between level and vertical calls Rebase
 * again, so the next offset is measured from where the objects now stand.
 */
#include "project/ObjectDrag.h"

#include <cmath>

#include "project/ObjectPlacement.h"
#include "project/ScenePicking.h"

namespace {
// Where the segment meets the plane through P with normal N; nothing when it never does.
std::optional<D3DVECTOR> OnPlane(const ViewRay& ray, const D3DVECTOR& P, const D3DVECTOR& N) {
  // The segment is Start + t × (End − Start) for t from 0 to 1, and its differences are taken in
  // double.
  const double dx = double(ray.End.x) - ray.Start.x, dy = double(ray.End.y) - ray.Start.y,
               dz = double(ray.End.z) - ray.Start.z;
  const double along = dx * N.x + dy * N.y + dz * N.z;
  // A ray parallel to the plane never meets it.
  if (along == 0) return std::nullopt;
  const double t = ((double(P.x) - ray.Start.x) * N.x + (double(P.y) - ray.Start.y) * N.y +
                    (double(P.z) - ray.Start.z) * N.z) /
                   along;
  // A crossing behind the start or beyond the ray's far end counts as no point; the negated test
  // also drops NaN.
  if (!(t > 0 && t <= 1)) return std::nullopt;
  return D3DVECTOR{static_cast<float>(ray.Start.x + t * dx), static_cast<float>(ray.Start.y + t * dy),
                   static_cast<float>(ray.Start.z + t * dz)};
}
}  // namespace

ObjectDrag::ObjectDrag(std::vector<EObject*> objects, const ELandScape& land, const D3DVECTOR& grab)
    : objects_(std::move(objects)), land_(land) {
  // The placements are taken once, at the press, and Rebase never touches them, so Before and
  // Moved always compare with the press.
  for (const EObject* object : objects_) before_.push_back(object->SavePlacement());
  Rebase(grab, false);
}

void ObjectDrag::Rebase(const D3DVECTOR& grab, bool vertical) {
  grab_ = grab;
  vertical_ = vertical;
  starts_.clear();
  for (const EObject* object : objects_) {
    const D3DVECTOR at = object->Position();
    Start s{at.x, at.y, at.z, std::nullopt};
    // Objects over no ground keep an empty clearance and hold their height as they are moved.
    if (const std::optional<float> ground = GroundHeightAt(land_, s.x, s.z)) s.clearance = s.y - *ground;
    starts_.push_back(s);
  }
}

std::optional<D3DVECTOR> ObjectDrag::GroundOrLevel(const ViewRay& ray) const {
  // The ground is tried first; off the terrain, the level plane through grab_ keeps the drag
  // going.
  if (std::optional<D3DVECTOR> ground = GroundOnRay(land_, ray)) return ground;
  return OnPlane(ray, grab_, {0, 1, 0});
}

void ObjectDrag::Follow(const ViewRay& ray, bool vertical, std::optional<double> grid) {
  // The line of sight across the grabbed point, facing the camera: what a vertical drag reads.
  const D3DVECTOR facing = VecNormalize({ray.End.x - ray.Start.x, 0, ray.End.z - ray.Start.z});
  // On a switch nothing moves during this call. The new grab point is read on the plane the new
  // mode uses. If the ray misses that plane, vertical_ stays as it was, so the next call tries the
  // switch again.
  if (vertical != vertical_) {
    std::optional<D3DVECTOR> from;
    if (vertical) {
      from = OnPlane(ray, grab_, facing);
    } else {
      from = GroundOrLevel(ray);
    }
    if (!from) return;
    Rebase(*from, vertical);
    return;
  }
  if (vertical) {
    const std::optional<D3DVECTOR> at = OnPlane(ray, grab_, facing);
    if (!at) return;
    // This is the rise of the cursor's point on the upright plane; x and z stay at their starts.
    const double rise = double(at->y) - grab_.y;
    for (std::size_t i = 0; i < objects_.size(); ++i)
      MoveTo(*objects_[i], starts_[i].x, starts_[i].y + rise, starts_[i].z);
    return;
  }
  const std::optional<D3DVECTOR> at = GroundOrLevel(ray);
  if (!at) return;
  // The offsets are in x and z only; each object's y is set again below from its clearance.
  const double dx = double(at->x) - grab_.x, dz = double(at->z) - grab_.z;
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    const Start& s = starts_[i];
    double x = s.x + dx, z = s.z + dz;
    // Snapping applies to each object's own x and z after the offset, so objects that started off
    // the grid land on it too.
    if (grid) x = SnapToGrid(x, *grid), z = SnapToGrid(z, *grid);
    double y = s.y;
    // Without a clearance y stays at its start, and where the new point has no ground the start
    // height is kept as well.
    if (s.clearance) {
      if (const std::optional<float> below = GroundHeightAt(land_, x, z)) y = *below + *s.clearance;
    }
    MoveTo(*objects_[i], x, y, z);
  }
}

void ObjectDrag::MoveTo(EObject& object, double x, double y, double z) {
  // Positions are single floats: the differences from them, in double, land exactly on x, y, z.
  const D3DVECTOR at = object.Position();
  const double mx = static_cast<float>(x) - double(at.x), my = static_cast<float>(y) - double(at.y),
               mz = static_cast<float>(z) - double(at.z);
  // An object already at its target gets a zero move and no MoveNColor call.
  if (mx == 0 && my == 0 && mz == 0) return;
  object.MoveNColor(mx, my, mz);
}

std::vector<std::array<float, 3>> ObjectDrag::Positions() const {
  std::vector<std::array<float, 3>> positions;
  for (const EObject* object : objects_) {
    const D3DVECTOR at = object->Position();
    positions.push_back({at.x, at.y, at.z});
  }
  return positions;
}

bool ObjectDrag::Moved() const {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    // Positions are compared object by object with the placements saved at the press, in the same
    // order.
    if (objects_[i]->Position() != before_[i].position) return true;
  }
  return false;
}
