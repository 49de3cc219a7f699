// A change of the ground's paint layers in the document: a paint stroke (drawn as it went), a
// fill, imported weights, or a layer added, removed, moved or retiled. No file is written (Save
// writes the weight maps with the project).
#pragma once

#include "app/document/EditorCommand.h"
#include "terrain/GroundLayers.h"

class Scene;

class ChangeGroundCommand : public EditorCommand {
 public:
  // `after` becomes the scene's layers; with `shown` the scene holds them already (a stroke),
  // so that the first Do has nothing to do. `before` is what undo gives back.
  ChangeGroundCommand(Scene& scene, GroundLayers before, GroundLayers after, CommandOutcome& outcome,
                      const QString& text, bool shown = false);

  std::size_t Bytes() const override;

 protected:
  void Do() override;
  void Undo() override;

 private:
  Scene& scene_;
  GroundLayers before_, after_;
};
