/*
 * Implements the multi-object commands. Move and turn commands share PlacementsCommand, which
 * keeps each object's placement from before: Do restores that placement and then replays the
 * shifts or turns, and Undo restores it alone, so every redo starts from the same state. Add and
 * delete commands move ownership of the EObjects between scene_.Objects and held_, so whichever
 * side lacks them in the table keeps them alive.
 */
#include "app/document/ObjectPlacementCommands.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "project/Scene.h"

PlacementsCommand::PlacementsCommand(const QString& text, std::vector<EObject*> objects,
                                     std::vector<EObject::Placement> before, CommandOutcome& outcome)
    : EditorCommand(text, outcome), objects_(std::move(objects)), before_(std::move(before)) {}

void PlacementsCommand::Undo() {
  // before_ is indexed alongside objects_, so both must have the same length and order.
  for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->RestorePlacement(before_[i]);
}

std::size_t PlacementsCommand::Bytes() const {
  std::size_t bytes = sizeof(*this);
  // Each placement's world vector is counted by size, on top of the placement's fixed part.
  for (const EObject::Placement& p : before_) bytes += sizeof(p) + p.world.size() * sizeof(p.world[0]);
  return bytes;
}

MoveObjectsCommand::MoveObjectsCommand(const QString& text, std::vector<EObject*> objects,
                                       std::vector<EObject::Placement> before,
                                       std::vector<std::array<double, 3>> shifts, CommandOutcome& outcome)
    : PlacementsCommand(text, std::move(objects), std::move(before), outcome), shifts_(std::move(shifts)) {}

void MoveObjectsCommand::Do() {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    objects_[i]->RestorePlacement(before_[i]);
    // Restoring first makes the shift apply to the stored placement, so a redo never adds it
    // twice.
    objects_[i]->MoveNColor(shifts_[i][0], shifts_[i][1], shifts_[i][2]);
  }
}

TurnObjectsCommand::TurnObjectsCommand(std::vector<EObject*> objects, std::vector<EObject::Placement> before,
                                       std::vector<double> turns, CommandOutcome& outcome)
    // A copy of the pointers: the text is made from them in the same call.
    : PlacementsCommand(objects.size() == 1 ? "Turn Object" : "Turn Objects", objects, std::move(before),
                        outcome),
      turns_(std::move(turns)) {
  SkipNext();
}

void TurnObjectsCommand::Do() {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    objects_[i]->RestorePlacement(before_[i]);
    // Every turn of the drag goes to every object in order; e.g. turns {0.1, -0.05} turn each
    // object twice.
    for (double alpha : turns_) TurnObject(*objects_[i], alpha);
  }
}

std::size_t TurnObjectsCommand::Bytes() const {
  return PlacementsCommand::Bytes() + turns_.size() * sizeof(double);
}

AddObjectsCommand::AddObjectsCommand(const QString& text, Scene& scene,
                                     std::vector<std::unique_ptr<EObject>> objects, CommandOutcome& outcome)
    : EditorCommand(text, outcome), scene_(scene), held_(std::move(objects)) {
  // The raw pointers outlive held_'s contents, which Do moves into the table; Objects() and Undo
  // go by them.
  for (const auto& object : held_) objects_.push_back(object.get());
}

void AddObjectsCommand::Do() {
  // Appended in the given order, which Undo checks against objects_.
  for (auto& object : held_) scene_.Objects.push_back(std::move(object));
  held_.clear();
}

void AddObjectsCommand::Undo() {
  // They were added last and everything added after them has been undone: they are the table's end.
  auto& table = scene_.Objects;
  // E.g. a table of 10 with 3 added gives first = 7, and entries 7, 8 and 9 must be those objects
  // in that order.
  const std::size_t first = table.size() - objects_.size();
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    // A mismatch throws before anything is moved, so the table stays whole.
    if (table[first + i].get() != objects_[i])
      throw std::logic_error("the added objects are not at the table's end");
  }
  for (std::size_t i = first; i < table.size(); ++i) {
    table[i]->SetSelected(false);
    held_.push_back(std::move(table[i]));
  }
  // The slots moved from are null until this cuts them off.
  table.resize(first);
}

DeleteObjectsCommand::DeleteObjectsCommand(const QString& text, Scene& scene, std::vector<EObject*> objects,
                                           CommandOutcome& outcome)
    : EditorCommand(text, outcome), scene_(scene), objects_(std::move(objects)) {}

void DeleteObjectsCommand::Do() {
  auto& table = scene_.Objects;
  // One pass over the table, however many objects go (an erase stroke takes thousands).
  std::unordered_map<const EObject*, std::size_t> placeOf;
  placeOf.reserve(table.size());
  // Maps each object in the table to its current index.
  for (std::size_t k = 0; k < table.size(); ++k) placeOf.emplace(table[k].get(), k);
  std::vector<std::size_t> places;
  for (const EObject* object : objects_) {
    const auto at = placeOf.find(object);
    // Throws before any entry is moved, so a failed Do leaves the table as it was.
    if (at == placeOf.end()) throw std::logic_error("a deleted object is not in the table");
    places.push_back(at->second);
  }
  // Undo needs ascending places: reinserting from the lowest up puts each back where it was, e.g.
  // places 2 and 5 of 8 come back at 2 and then at 5.
  std::sort(places.begin(), places.end());
  for (std::size_t place : places) held_.emplace_back(place, std::move(table[place]));
  // The slots moved from are null; erasing the nulls closes every gap in one pass.
  std::erase(table, nullptr);
}

void DeleteObjectsCommand::Undo() {
  auto& table = scene_.Objects;
  for (auto& [place, object] : held_) {
    object->SetSelected(false);
    // Each insert shifts later entries up by one, which is why lower places must come back first.
    table.insert(table.begin() + static_cast<std::ptrdiff_t>(place), std::move(object));
  }
  held_.clear();
}

void TurnObject(EObject& object, double alpha) {
  // 3 stands for the object's stored direction.
  float dirx = 3, diry = 3, dirz = 3;
  object.Rotate(alpha, 0, dirx, diry, dirz);
}
