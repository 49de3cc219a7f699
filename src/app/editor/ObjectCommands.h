// Add Object as an undo command. The object is found by its place in the scene's table, which
// the history keeps in step. Moving, turning and deleting chosen objects are in
// ObjectPlacementCommands.h.
#pragma once

#include <memory>

#include "app/editor/EditorCommand.h"
#include "objects/EObject.h"

class Scene;

// Takes an object out of the table or puts it back at the same place. While out, the command
// holds the object.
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
