// Changes of several chosen objects at once, each one undo step whatever the number of objects:
// moving (buttons, a drag, Drop to Ground), turning, adding copies (Duplicate, Paste) and taking
// objects out (Delete, Cut). Objects are held by identity: the history is linear, so an object a
// command names is in the table whenever the command is done or undone.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/document/EditorCommand.h"
#include "objects/EObject.h"

class Scene;

// A change of where objects stand or how they are turned: undoing puts back each one's whole
// placement as it was before (floating-point moves and turns cannot be reversed exactly).
class PlacementsCommand : public EditorCommand {
 public:
  std::size_t Bytes() const override;

 protected:
  PlacementsCommand(const QString& text, std::vector<EObject*> objects,
                    std::vector<EObject::Placement> before, CommandOutcome& outcome);
  void Undo() override;

  const std::vector<EObject*> objects_;
  const std::vector<EObject::Placement> before_;
};

// Each object shifted from where it stood before.
class MoveObjectsCommand : public PlacementsCommand {
 public:
  MoveObjectsCommand(const QString& text, std::vector<EObject*> objects,
                     std::vector<EObject::Placement> before, std::vector<std::array<double, 3>> shifts,
                     CommandOutcome& outcome);

 protected:
  void Do() override;

 private:
  std::vector<std::array<double, 3>> shifts_;
};

// One right-button drag turning every chosen object about its own position: every turn of the
// drag, already made when the command is pushed, replayed from exactly the same start on redo.
class TurnObjectsCommand : public PlacementsCommand {
 public:
  TurnObjectsCommand(std::vector<EObject*> objects, std::vector<EObject::Placement> before,
                     std::vector<double> turns, CommandOutcome& outcome);
  std::size_t Bytes() const override;

 protected:
  void Do() override;

 private:
  std::vector<double> turns_;
};

// New objects at the end of the table (Add Object, Duplicate, Paste); while undone, the command
// holds them.
class AddObjectsCommand : public EditorCommand {
 public:
  AddObjectsCommand(const QString& text, Scene& scene, std::vector<std::unique_ptr<EObject>> objects,
                    CommandOutcome& outcome);
  bool ChangesObjectTable() const override { return true; }
  const std::vector<EObject*>& Objects() const { return objects_; }

 protected:
  void Do() override;
  void Undo() override;

 private:
  Scene& scene_;
  std::vector<EObject*> objects_;
  std::vector<std::unique_ptr<EObject>> held_;
};

// Objects taken out of the table and put back at the same places; while done, the command holds
// them. They come back unselected.
class DeleteObjectsCommand : public EditorCommand {
 public:
  DeleteObjectsCommand(const QString& text, Scene& scene, std::vector<EObject*> objects,
                       CommandOutcome& outcome);
  bool ChangesObjectTable() const override { return true; }

 protected:
  void Do() override;
  void Undo() override;

 private:
  Scene& scene_;
  std::vector<EObject*> objects_;
  std::vector<std::pair<std::size_t, std::unique_ptr<EObject>>> held_;  // by place, ascending
};

// Turns `object` by `alpha` as a right-button drag does (the stored direction, no tilt).
void TurnObject(EObject& object, double alpha);
