// What a pixel of the 3D view shows: the placed object nearest along its line of sight, unless
// the ground is nearer, and the ground point it meets.
#pragma once

#include <optional>

#include "objects/ObjectPicking.h"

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
// terrain. What the tools of the view place and sculpt on.
std::optional<D3DVECTOR> GroundAtPixel(const Scene& scene, double x, double y, int width, int height);
