// Placing objects in the 3D view: a left click chooses the object under the pixel alone, with
// Ctrl it joins the choice or leaves it; a press on a chosen object drags every chosen object
// over the ground (with Shift up and down); a right-button drag turns the chosen objects. Every
// drag and every turn is one undo step of the document.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/tools/ViewTool.h"
#include "objects/EObject.h"

class Editor;
class ObjectDrag;

class PlacingTool : public ViewTool {
 public:
  explicit PlacingTool(Editor& editor);
  ~PlacingTool() override;

  // Placing has the left button when no other tool claims it.
  bool Claims() const override { return false; }

  // Chooses (Ctrl: toggles) the object under the pixel; nothing on bare ground or sky. True when
  // a drag of every chosen object began (a press without Ctrl on an object).
  bool Press(const ViewInput& input) override;
  // The dragged objects follow the ground under the pixel, each keeping its height above the
  // terrain, or with Shift move up and down.
  void Drag(const ViewInput& input) override;
  // The whole drag is one undo step, "Move Objects".
  void Release() override;
  bool Dragging() const { return drag_ != nullptr; }
  // A right-button drag turning the chosen objects: every turn, then one history entry at EndTurn.
  void Turn(double alpha);
  void EndTurn();
  // Another project came in: a drag or turn in progress goes without a step.
  void Drop() override;

 private:
  Editor& editor_;
  std::unique_ptr<ObjectDrag> drag_;
  std::vector<EObject*> turnObjects_;  // what a right-button drag turns; empty between drags
  std::vector<EObject::Placement> turnBefore_;
  std::vector<double> turns_;
};
