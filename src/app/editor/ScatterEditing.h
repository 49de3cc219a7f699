// The scatter tool as the editor runs it: strokes of a brush on the ground seen at the 3D view's
// pixels that add objects of the listed models (or, with Ctrl, erase them; Ctrl+Shift erases
// every object), shown at once, and on release kept as one undo step ("Scatter Objects" /
// "Erase Objects") that refills the object list once. Also where the brush's ring goes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/editor/EditorCommand.h"
#include "app/editor/GroundBrushTool.h"
#include "project/ObjectScatter.h"
#include "terrain/BrushPath.h"

class EObject;
class Scene;

struct ScatterHost {
  std::function<Scene&()> scene;
  // Runs a command and keeps it in the history; false when it was refused or failed.
  std::function<bool(std::unique_ptr<EditorCommand>)> push;
  std::function<CommandOutcome&()> outcome;
  // True, said in the banner, while long work keeps the document from changing.
  std::function<bool()> refusedWhileBusy;
  // Shows a line in the banner.
  std::function<void(const std::string&)> say;
  // The chosen object, whose model the list starts with; none: the project's first.
  std::function<EObject*()> chosen;
};

class ScatterEditing : public GroundBrushTool {
 public:
  static constexpr int MinRadius = 1, MaxRadius = 40;  // cells

  explicit ScatterEditing(ScatterHost host);
  ~ScatterEditing() override;

  ScatterSettings& Settings() { return settings_; }
  const ScatterSettings& Settings() const { return settings_; }
  // The models scattered, with their weights. Each was read when it came into the list.
  const std::vector<ScatterModel>& Models() const { return models_; }
  // Reads the model at stored path `path` into the list (once: a model listed already keeps its
  // place). A model that cannot be read raises the FileError saying why, and the list stays.
  void AddModel(const std::string& path, double weight = 1);
  void RemoveModel(std::size_t index);
  void SetWeight(std::size_t index, double weight);

  // Starts a stroke with a dab where the pixel meets the ground; Drag puts dabs a quarter of
  // the brush apart along the way. With an empty list the press does nothing and the banner
  // says why. While the tool is on it takes every press.
  bool Press(double x, double y, int width, int height, ToolKeys keys) override;
  void Drag(double x, double y, int width, int height, ToolKeys keys) override;
  bool Keep() override;
  // [ ] make the brush a cell smaller or larger, - = the density lower or higher.
  bool Key(char key) override;
  bool Stroking() const { return stroke_ != nullptr; }
  // Another project came in: a stroke in progress is dropped without a step, and the listed
  // models are read again for it (those that can no longer be read leave the list).
  void Drop();

 private:
  struct Stroke;
  void DabAt(double x, double z);
  double BrushCells() const override { return settings_.radius; }
  // Turned on with an empty list, the tool lists the chosen object's model (else the project's
  // first).
  void SwitchedOn() override { OfferStartingModel(); }
  void OfferStartingModel();

  ScatterHost host_;
  ScatterSettings settings_;
  std::vector<ScatterModel> models_;
  uint32_t nextSeed_;
  std::unique_ptr<Stroke> stroke_;
};
