/*
 * Chooses, drags and turns objects in the 3D view. Press updates the document's choice and, on an
 * object, starts an ObjectDrag; Drag feeds it the view ray, and Release turns the result into one
 * MoveObjectsCommand. Turn records the objects and their placements at the first step of a
 * right-button drag and collects each angle. EndTurn pushes the collected angles as one
 * TurnObjectsCommand, and Drop discards both kinds of gesture.
 */
#include "app/tools/PlacingTool.h"

#include <algorithm>

#include "app/document/Editor.h"
#include "app/document/ObjectPlacementCommands.h"
#include "project/ObjectDrag.h"
#include "project/ObjectPlacement.h"
#include "project/Scene.h"
#include "terrain/ELandScape.h"

PlacingTool::PlacingTool(Editor& editor) : editor_(editor) {}

PlacingTool::~PlacingTool() = default;

bool PlacingTool::Press(const ViewInput& input) {
  editor_.EndGestures();
  Scene& scene = editor_.CurrentScene();
  const PixelTarget& target = input.Target();
  // Nothing picked leaves object null, so a press on sky or bare ground only changes the choice.
  EObject* object = target.Object ? &scene.Object(*target.Object + 1) : nullptr;
  std::vector<EObject*> objects = editor_.ChosenObjects();
  const bool wasChosen = object && std::find(objects.begin(), objects.end(), object) != objects.end();
  if (input.keys.ctrl) {
    if (!object) return false;
    if (wasChosen) {
      std::erase(objects, object);
      EObject* current = editor_.ChosenObject();
      // Removing the current object makes the last remaining one current, or none; e.g. with
      // {A,B,C} and C current, Ctrl+click on C leaves {A,B} with B current.
      editor_.Choose(objects, current == object ? (objects.empty() ? nullptr : objects.back()) : current);
    } else {
      objects.push_back(object);
      editor_.Choose(objects, object);
    }
    return false;
  }
  if (!wasChosen) {
    editor_.Choose(object ? std::vector<EObject*>{object} : std::vector<EObject*>{}, object);
    if (!object) return false;
    objects = {object};
  } else {
    // Pressed again, the chosen objects are tinted again, as a click on a row tints; the
    // pressed one becomes the current row.
    editor_.Choose(objects, object);
  }
  // The grab is the ground under the cursor; against the sky, the ground below the object.
  D3DVECTOR grab = object->Position();
  // If the ground below cannot be found either, the grab stays at the object's own position.
  if (target.Ground) {
    grab = *target.Ground;
  } else if (const std::optional<float> ground = GroundHeightAt(*scene.Landscape, grab.x, grab.z)) {
    grab.y = *ground;
  }
  drag_ = std::make_unique<ObjectDrag>(std::move(objects), *scene.Landscape, grab);
  return true;
}

void PlacingTool::Drag(const ViewInput& input) {
  if (!drag_) return;
  const std::optional<ViewRay> ray = input.Ray();
  if (!ray) return;
  drag_->Follow(*ray, input.keys.shift, editor_.SnapGrid());
}

void PlacingTool::Release() {
  if (!drag_) return;
  // The drag leaves drag_ first, so the tool is idle whatever Push does; a drag that never moved
  // pushes nothing.
  const std::unique_ptr<ObjectDrag> drag = std::move(drag_);
  if (!drag->Moved()) return;
  std::vector<std::array<double, 3>> shifts;
  const std::vector<std::array<float, 3>> positions = drag->Positions();
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const EObject::Placement& before = drag->Before()[i];
    // Each shift is the final position minus the position before, in double; e.g. x 10 before and
    // 12.5 now gives 2.5.
    shifts.push_back({double(positions[i][0]) - before.position.x,
                      double(positions[i][1]) - before.position.y,
                      double(positions[i][2]) - before.position.z});
  }
  // Done once more from where the drag began, so that the objects stand exactly as a redo puts them.
  editor_.Push(std::make_unique<MoveObjectsCommand>("Move Objects", drag->Objects(), drag->Before(),
                                                    std::move(shifts), editor_.Outcome()));
}

void PlacingTool::Turn(double alpha) {
  const std::vector<EObject*> objects = editor_.ChosenObjects();
  if (objects.empty()) return;
  // When the chosen objects differ from the ones being turned, other gestures end first and the
  // placements before this turn are recorded.
  if (turnObjects_ != objects) {
    editor_.EndGestures();
    turnObjects_ = objects;
    for (const EObject* object : objects) turnBefore_.push_back(object->SavePlacement());
  }
  for (EObject* object : objects) TurnObject(*object, alpha);
  turns_.push_back(alpha);
}

void PlacingTool::EndTurn() {
  if (turnObjects_.empty()) return;
  // The state moves into locals and is cleared explicitly, so the tool is ready for a new turn
  // before Push runs.
  std::vector<EObject*> objects = std::move(turnObjects_);
  std::vector<EObject::Placement> before = std::move(turnBefore_);
  std::vector<double> turns = std::move(turns_);
  turnObjects_.clear(), turnBefore_.clear(), turns_.clear();
  if (turns.empty()) return;
  editor_.Push(std::make_unique<TurnObjectsCommand>(std::move(objects), std::move(before), std::move(turns),
                                                    editor_.Outcome()));
}

void PlacingTool::Drop() {
  drag_.reset();
  turnObjects_.clear(), turnBefore_.clear(), turns_.clear();
}
