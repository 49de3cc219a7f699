// The object panel's changes as undo commands: adding, moving, turning and deleting a placed
// object. Objects are found by their place in the scene's table, which the history keeps in
// step: every command that takes an object out puts it back at the same place.
#pragma once

#include <memory>
#include <vector>

#include "app/editor/EditorCommand.h"
#include "objects/EObject.h"

class Scene;

// Takes an object out of the table or puts it back at the same place: Add Object and Delete
// Object are the two directions. While out, the command holds the object.
class ObjectTableCommand : public EditorCommand {
 public:
  bool ChangesObjectTable() const override { return true; }

 protected:
  ObjectTableCommand(const QString& text, Scene& scene, std::size_t index, CommandOutcome& outcome);
  void TakeOut();
  // The object comes back unselected: it left the choice when it went out.
  void PutBack();

 private:
  Scene& scene_;
  std::size_t index_;
  std::unique_ptr<EObject> held_;
};

// The object was already added at the end of the table when the command is pushed.
class AddObjectCommand : public ObjectTableCommand {
 public:
  AddObjectCommand(Scene& scene, CommandOutcome& outcome);

 protected:
  void Do() override { PutBack(); }
  void Undo() override { TakeOut(); }
};

class DeleteObjectCommand : public ObjectTableCommand {
 public:
  DeleteObjectCommand(Scene& scene, int object, CommandOutcome& outcome);

 protected:
  void Do() override { TakeOut(); }
  void Undo() override { PutBack(); }
};

// A change of where an object stands or how it is turned: undoing puts back its whole placement
// as it was before.
class PlacementCommand : public EditorCommand {
 protected:
  PlacementCommand(const QString& text, Scene& scene, int object, EObject::Placement before,
                   CommandOutcome& outcome);
  EObject& Object() const;
  void Undo() override;

  const EObject::Placement before_;

 private:
  Scene& scene_;
  int object_;
};

// One press of a move button: the object shifted by (dx, dy, dz).
class MoveObjectCommand : public PlacementCommand {
 public:
  MoveObjectCommand(Scene& scene, int object, double dx, double dy, double dz, CommandOutcome& outcome);

 protected:
  void Do() override;

 private:
  double dx_, dy_, dz_;
};

// One right-button drag: every turn of the drag, already made when the command is pushed, so
// that redoing replays them from exactly the same start.
class TurnObjectCommand : public PlacementCommand {
 public:
  TurnObjectCommand(Scene& scene, int object, EObject::Placement before, std::vector<double> turns,
                    CommandOutcome& outcome);

 protected:
  void Do() override;

 private:
  std::vector<double> turns_;
};

// Turns `object` by `alpha` as a right-button drag does (the stored direction, no tilt).
void TurnObject(EObject& object, double alpha);
