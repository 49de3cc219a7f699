/*
 * Passes the view's press, drag and release to a LightDrag over the document's lights. Press
 * checks Claims first, so choice_ is set before it is read.
 */
#include "app/tools/LightTool.h"

#include "app/document/Editor.h"

LightTool::LightTool(Editor& editor) : drag_(editor.Lights()) {}

bool LightTool::Press(const ViewInput& input) {
  if (!Claims()) return false;
  return drag_.Press(choice_->ChosenLight(), input.Ground(), choice_->PlacementHeight());
}

void LightTool::Drag(const ViewInput& input) {
  if (drag_.Dragging()) drag_.Move(input.Ground());
}

void LightTool::Release() {
  if (drag_.Dragging()) drag_.Release();
}
