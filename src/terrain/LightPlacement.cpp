/*
 * Drives a point-light drag through the host. Press checks the light and opens the host's drag,
 * Move places the light above the ground point, and Release closes the drag.
 */
#include "terrain/LightPlacement.h"

bool LightDrag::Press(int index, const std::optional<D3DVECTOR>& ground, float height) {
  const std::vector<LightSource>& lights = host_.Lights();
  if (!ground || index < 0 || static_cast<std::size_t>(index) >= lights.size() ||
      lights[index].Kind != PointLight) {
    return false;
  }
  index_ = index;
  height_ = height;
  host_.BeginDrag(index_);
  // Move checks index_, which is set just above, so the light goes to the pressed point at once.
  Move(ground);
  return true;
}

void LightDrag::Move(const std::optional<D3DVECTOR>& ground) {
  if (!Dragging() || !ground) return;
  host_.DragTo(index_, {ground->x, static_cast<float>(double(ground->y) + height_), ground->z});
}

void LightDrag::Release() {
  if (!Dragging()) return;
  index_ = -1;
  host_.EndDrag();
}
