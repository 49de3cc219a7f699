/*
 * Turns a view pixel into a line of sight from the camera and tests it against the terrain and the
 * placed objects, and TargetAtPixel keeps whichever one lies nearer along it.
 */
#include "project/ScenePicking.h"

#include "project/Scene.h"
#include "terrain/ELandScape.h"

std::optional<D3DVECTOR> GroundOnRay(const ELandScape& land, const ViewRay& ray) {
  D3DVECTOR ground;
  // A result of 0 means the line meets no terrain, so no point is returned.
  if (land.RayCollision(ray.Start, ray.End, ground) == 0) return std::nullopt;
  return ground;
}

PixelTarget TargetAtPixel(const Scene& scene, ObjectPicker& picker, double x, double y, int width,
                          int height) {
  PixelTarget target;
  const std::optional<ViewRay> ray = RayAtPixel(scene.Camera, x, y, width, height);
  if (!ray) return target;
  target.Ground = GroundOnRay(*scene.Landscape, *ray);
  const std::optional<ObjectHit> hit = picker.Pick(scene.Objects, ray->Start, ray->End);
  if (!hit) return target;
  if (target.Ground) {
    const double length = VecDistance(ray->Start, ray->End);
    // Fraction scales the ray's length into a distance: on a 100-unit ray, Fraction 0.4 puts the
    // object 40 units out, so ground 30 units out wins and Object stays empty. Ground is returned
    // either way.
    if (VecDistance(ray->Start, *target.Ground) < hit->Fraction * length) return target;
  }
  target.Object = hit->Index;
  return target;
}

std::optional<D3DVECTOR> GroundAtPixel(const Scene& scene, double x, double y, int width, int height) {
  const std::optional<ViewRay> ray = RayAtPixel(scene.Camera, x, y, width, height);
  if (!ray) return std::nullopt;
  return GroundOnRay(*scene.Landscape, *ray);
}
