/*
 * Turns presses, drags and right-button turns in the 3D view into choices and undo steps through
 * the host. Press settles the choice and, on an object, starts an ObjectDrag; Drag feeds it the
 * view ray, and Release turns the final positions into shifts for one MoveObjectsCommand. Turn
 * applies each angle at once and records it with the starting placements; EndTurn pushes them as
 * one TurnObjectsCommand. Drop clears both without a step.
 */
#include "app/editor/PlacingTool.h"

#include <algorithm>

#include "app/editor/ObjectPlacementCommands.h"
#include "project/ObjectDrag.h"
#include "project/ObjectPlacement.h"
#include "project/Scene.h"
#include "terrain/ELandScape.h"

PlacingTool::PlacingTool(PlacingHost& host) : host_(host) {}

PlacingTool::~PlacingTool() = default;

PixelTarget PlacingTool::TargetAt(double x, double y, int width, int height) {
  return TargetAtPixel(host_.CurrentScene(), picker_, x, y, width, height);
}

bool PlacingTool::Press(double x, double y, int width, int height, ToolKeys keys) {
  // Ending gestures first closes any open drag or turn as its own step before this press changes
  // the choice.
  host_.EndGestures();
  Scene& scene = host_.CurrentScene();
  const PixelTarget target = TargetAt(x, y, width, height);
  EObject* object = target.Object ? &scene.Object(*target.Object + 1) : nullptr;
  std::vector<EObject*> objects = host_.ChosenObjects();
  const bool wasChosen = object && std::find(objects.begin(), objects.end(), object) != objects.end();
  // With Ctrl the press only toggles the object in the choice and never starts a drag; on bare
  // ground or sky it does nothing.
  if (keys.ctrl) {
    if (!object) return false;
    if (wasChosen) {
      std::erase(objects, object);
      EObject* current = host_.ChosenObject();
      // When the removed object was the current one, the last remaining chosen object becomes
      // current, or none when the choice is now empty.
      host_.Choose(objects, current == object ? (objects.empty() ? nullptr : objects.back()) : current);
    } else {
      objects.push_back(object);
      host_.Choose(objects, object);
    }
    return false;
  }
  if (!wasChosen) {
    host_.Choose(object ? std::vector<EObject*>{object} : std::vector<EObject*>{}, object);
    if (!object) return false;
    objects = {object};
  } else {
    // Pressed again, the chosen objects are tinted again, as a click on a row tints; the
    // pressed one becomes the current row.
    host_.Choose(objects, object);
  }
  // The grab is the ground under the cursor; against the sky, the ground below the object.
  D3DVECTOR grab = object->Position();
  // Example: a press against the sky on an object at (5, 30, 8) grabs at (5, g, 8), g being the
  // ground height there; with no ground there, at the object's own position.
  if (target.Ground) {
    grab = *target.Ground;
  } else if (const std::optional<float> ground = GroundHeightAt(*scene.Landscape, grab.x, grab.z)) {
    grab.y = *ground;
  }
  drag_ = std::make_unique<ObjectDrag>(std::move(objects), *scene.Landscape, grab);
  return true;
}

void PlacingTool::Drag(double x, double y, int width, int height, ToolKeys keys) {
  if (!drag_) return;
  const std::optional<ViewRay> ray = RayAtPixel(host_.CurrentScene().Camera, x, y, width, height);
  if (!ray) return;
  drag_->Follow(*ray, keys.shift, host_.SnapGrid());
}

void PlacingTool::Release() {
  if (!drag_) return;
  const std::unique_ptr<ObjectDrag> drag = std::move(drag_);
  // A press that moved nothing leaves no history step.
  if (!drag->Moved()) return;
  std::vector<std::array<double, 3>> shifts;
  const std::vector<std::array<float, 3>> positions = drag->Positions();
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const EObject::Placement& before = drag->Before()[i];
    // Each shift is taken against that object's placement before the drag, in the same order as
    // the drag's objects.
    shifts.push_back({double(positions[i][0]) - before.position.x,
                      double(positions[i][1]) - before.position.y,
                      double(positions[i][2]) - before.position.z});
  }
  // Done once more from where the drag began, so that the objects stand exactly as a redo puts them.
  host_.Push(std::make_unique<MoveObjectsCommand>("Move Objects", drag->Objects(), drag->Before(),
                                                  std::move(shifts), host_.Outcome()));
}

void PlacingTool::Turn(double alpha) {
  const std::vector<EObject*> objects = host_.ChosenObjects();
  if (objects.empty()) return;
  // A different choice begins a new turn; the starting placements are recorded once, before the
  // first angle is applied.
  if (turnObjects_ != objects) {
    host_.EndGestures();
    turnObjects_ = objects;
    for (const EObject* object : objects) turnBefore_.push_back(object->SavePlacement());
  }
  for (EObject* object : objects) TurnObject(*object, alpha);
  turns_.push_back(alpha);
}

void PlacingTool::EndTurn() {
  if (turnObjects_.empty()) return;
  std::vector<EObject*> objects = std::move(turnObjects_);
  std::vector<EObject::Placement> before = std::move(turnBefore_);
  std::vector<double> turns = std::move(turns_);
  // Moved-from vectors are cleared explicitly so the next turn starts empty.
  turnObjects_.clear(), turnBefore_.clear(), turns_.clear();
  if (turns.empty()) return;
  host_.Push(std::make_unique<TurnObjectsCommand>(std::move(objects), std::move(before), std::move(turns),
                                                  host_.Outcome()));
}

void PlacingTool::Drop() {
  drag_.reset();
  turnObjects_.clear(), turnBefore_.clear(), turns_.clear();
}
