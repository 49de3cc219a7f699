/*
 * Moves an object between the scene's table and the command's hold at one fixed index, so adding
 * and deleting undo each other exactly.
 */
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
