// Placing objects in the 3D view: a left click chooses the object under the pixel alone, with
// Ctrl it joins the choice or leaves it; a press on a chosen object drags every chosen object
// over the ground (with Shift up and down); a right-button drag turns the chosen objects. Every
// drag and every turn is one undo step of the document.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/editor/EditorCommand.h"
#include "app/editor/ViewTool.h"
#include "objects/EObject.h"
#include "objects/ObjectPicking.h"
#include "project/ScenePicking.h"

class ObjectDrag;
class Scene;

// What placing needs of the document.
class PlacingHost {
 public:
  virtual Scene& CurrentScene() const = 0;
  // Every chosen object, in table order, and the current one among them.
  virtual std::vector<EObject*> ChosenObjects() const = 0;
  virtual EObject* ChosenObject() const = 0;
  // The objects become the choice, `current` its current row, and the list shows it.
  virtual void Choose(std::vector<EObject*> objects, EObject* current) = 0;
  // Runs the command and keeps it in the history; false when it failed or was refused.
  virtual bool Push(std::unique_ptr<EditorCommand> command) = 0;
  virtual CommandOutcome& Outcome() = 0;
  // The grid dragged positions land on; nothing with snap off.
  virtual std::optional<double> SnapGrid() const = 0;
  // Ends every drag and turn in progress, each as its own step, before a new one begins.
  virtual void EndGestures() = 0;

 protected:
  ~PlacingHost() = default;
};

class PlacingTool : public ViewTool {
 public:
  explicit PlacingTool(PlacingHost& host);
  ~PlacingTool() override;

  // Chooses (Ctrl: toggles) the object under the pixel; nothing on bare ground or sky. True when
  // a drag of every chosen object began (a press without Ctrl on an object).
  bool Press(double x, double y, int width, int height, ToolKeys keys) override;
  // The dragged objects follow the ground under the pixel, each keeping its height above the
  // terrain, or with Shift move up and down.
  void Drag(double x, double y, int width, int height, ToolKeys keys) override;
  // The whole drag is one undo step, "Move Objects".
  void Release() override;
  bool Dragging() const { return drag_ != nullptr; }
  // A right-button drag turning the chosen objects: every turn, then one history entry at EndTurn.
  void Turn(double alpha);
  void EndTurn();
  // Another project came in: a drag or turn in progress goes without a step.
  void Drop();
  // The object and the ground seen at the pixel.
  PixelTarget TargetAt(double x, double y, int width, int height);

 private:
  PlacingHost& host_;
  ObjectPicker picker_;
  std::unique_ptr<ObjectDrag> drag_;
  std::vector<EObject*> turnObjects_;  // what a right-button drag turns; empty between drags
  std::vector<EObject::Placement> turnBefore_;
  std::vector<double> turns_;
};
