/*
 * Presses, drags and releases go to a LightDrag over the document's lights, with the ground under
 * the pixel picked from the scene. After each step that moved the light, shown tells the window.
 */
#include "app/editor/LightTool.h"

#include "project/ScenePicking.h"

LightTool::LightTool(LightsHost& lights, std::function<const Scene&()> scene, std::function<int()> chosen,
                     std::function<float()> height, std::function<void()> shown)
    : scene_(std::move(scene)),
      chosen_(std::move(chosen)),
      height_(std::move(height)),
      shown_(std::move(shown)),
      drag_(lights) {}

bool LightTool::Press(double x, double y, int width, int height, ToolKeys) {
  if (!Ready()) return false;
  // The chosen index and the height are read at press time.
  const bool started = drag_.Press(chosen_(), GroundAtPixel(scene_(), x, y, width, height), height_());
  if (started) shown_();
  return started;
}

void LightTool::Drag(double x, double y, int width, int height, ToolKeys) {
  if (!drag_.Dragging()) return;
  drag_.Move(GroundAtPixel(scene_(), x, y, width, height));
  shown_();
}

void LightTool::Release() {
  if (!drag_.Dragging()) return;
  drag_.Release();
  shown_();
}
