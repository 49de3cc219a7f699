// What a pixel of the 3D view shows: the placed object nearest along its line of sight, unless
// the ground is nearer, and the ground point it meets. Every tool of the view finds the ground
// here.
#pragma once

#include <optional>

#include "engine/ViewRay.h"
#include "objects/ObjectPicking.h"

class ELandScape;
class Scene;

struct PixelTarget {
  std::optional<int> Object;        // the object's place in the table, from 0
  std::optional<D3DVECTOR> Ground;  // the terrain point seen (or hidden behind the object)
};

// Pixel (x, y) of a view `width` × `height` pixels drawn from the scene's camera as the last
// frame set it up. `picker` answers for the scene's objects and follows their changes itself.
PixelTarget TargetAtPixel(const Scene& scene, ObjectPicker& picker, double x, double y, int width,
                          int height);

// The terrain point seen at the pixel, objects left aside; nothing where the pixel shows no
// terrain. Where the view's tools put a dragged light or a brush's dab.
std::optional<D3DVECTOR> GroundAtPixel(const Scene& scene, double x, double y, int width, int height);

// The terrain point a line of sight meets; nothing when it passes beside or above the terrain.
std::optional<D3DVECTOR> GroundOnRay(const ELandScape& land, const ViewRay& ray);
