#include "app/editor/ObjectCommands.h"

#include "project/Scene.h"

ObjectTableCommand::ObjectTableCommand(const QString& text, Scene& scene, std::size_t index,
                                       CommandOutcome& outcome)
    : EditorCommand(text, outcome), scene_(scene), index_(index) {}

void ObjectTableCommand::TakeOut() {
  held_ = std::move(scene_.Objects.at(index_));
  scene_.Objects.erase(scene_.Objects.begin() + static_cast<std::ptrdiff_t>(index_));
}

void ObjectTableCommand::PutBack() {
  held_->Selected = false;
  held_->MoveNColor(0, 0, 0);
  scene_.Objects.insert(scene_.Objects.begin() + static_cast<std::ptrdiff_t>(index_), std::move(held_));
}

AddObjectCommand::AddObjectCommand(Scene& scene, CommandOutcome& outcome)
    : ObjectTableCommand("Add Object", scene, scene.Objects.size() - 1, outcome) {
  SkipNext();
}

DeleteObjectCommand::DeleteObjectCommand(Scene& scene, int object, CommandOutcome& outcome)
    : ObjectTableCommand("Delete Object", scene, static_cast<std::size_t>(object - 1), outcome) {}

PlacementCommand::PlacementCommand(const QString& text, Scene& scene, int object, EObject::Placement before,
                                   CommandOutcome& outcome)
    : EditorCommand(text, outcome), before_(std::move(before)), scene_(scene), object_(object) {}

EObject& PlacementCommand::Object() const { return scene_.Object(object_); }

void PlacementCommand::Undo() { Object().RestorePlacement(before_); }

MoveObjectCommand::MoveObjectCommand(Scene& scene, int object, double dx, double dy, double dz,
                                     CommandOutcome& outcome)
    : PlacementCommand("Move Object", scene, object, scene.Object(object).SavePlacement(), outcome),
      dx_(dx),
      dy_(dy),
      dz_(dz) {}

void MoveObjectCommand::Do() { Object().MoveNColor(dx_, dy_, dz_); }

TurnObjectCommand::TurnObjectCommand(Scene& scene, int object, EObject::Placement before,
                                     std::vector<double> turns, CommandOutcome& outcome)
    : PlacementCommand("Turn Object", scene, object, std::move(before), outcome), turns_(std::move(turns)) {
  SkipNext();
}

void TurnObjectCommand::Do() {
  EObject& object = Object();
  object.RestorePlacement(before_);
  for (double alpha : turns_) TurnObject(object, alpha);
}

void TurnObject(EObject& object, double alpha) {
  // 3 stands for the object's stored direction.
  float dirx = 3, diry = 3, dirz = 3;
  object.Rotate(alpha, 0, dirx, diry, dirz);
}
