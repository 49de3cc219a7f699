// Placing a point light with the mouse: a drag that keeps the chosen light above the ground
// point under the mouse.
#pragma once

#include <optional>

#include "platform/D3DTypes.h"
#include "terrain/LightsHost.h"

// A point light dragged over the terrain, `height` units above the ground under the mouse.
class LightDrag {
 public:
  explicit LightDrag(LightsHost& host) : host_(host) {}

  // Left button down with light `index` chosen. A point light whose `ground` is on the terrain
  // starts a drag and goes there; anything else is ignored. Returns whether a drag started.
  bool Press(int index, const std::optional<D3DVECTOR>& ground, float height);
  // The mouse moved while the button is down; off the terrain the light stays where it was.
  void Move(const std::optional<D3DVECTOR>& ground);
  void Release();
  bool Dragging() const { return index_ >= 0; }

 private:
  LightsHost& host_;
  int index_ = -1;
  float height_ = 0;
};
