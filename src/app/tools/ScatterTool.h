// Scattering objects in the 3D view: strokes of a brush on the ground under the cursor that add
// objects of the listed models at dabs a quarter of the brush apart (or, with Ctrl, erase them;
// Ctrl+Shift erases every object), shown at once, and on release kept as one undo step ("Scatter
// Objects" / "Erase Objects") that refills the object list once. With an empty list a press does
// nothing and the banner says why.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/tools/BrushTool.h"
#include "project/ObjectScatter.h"
#include "terrain/BrushPath.h"

class EObject;
class Scene;

class ScatterTool final : public BrushTool {
 public:
  static constexpr int MinRadius = 1, MaxRadius = 40;  // cells

  explicit ScatterTool(Editor& editor);
  ~ScatterTool() override;

  ScatterSettings& Settings() { return settings_; }
  const ScatterSettings& Settings() const { return settings_; }
  // The models scattered, with their weights. Each was read when it came into the list.
  const std::vector<ScatterModel>& Models() const { return models_; }
  // Reads the model at stored path `path` into the list (once: a model listed already keeps its
  // place). A model that cannot be read raises the FileError saying why, and the list stays.
  void AddModel(const std::string& path, double weight = 1);
  void RemoveModel(std::size_t index);
  void SetWeight(std::size_t index, double weight);

  // Another project came in: a stroke in progress is dropped without a step, and the listed
  // models are read again for it (those that can no longer be read leave the list).
  void Drop() override;

 private:
  struct Stroke;
  bool Begin(const std::optional<BrushPoint>& point, BrushKeys keys) override;
  void DabAt(const std::optional<BrushPoint>& point, BrushKeys keys) override;
  // One dab at world point (x, z).
  void DabOnGround(double x, double z);
  bool End() override;
  void Abandon() override;
  // [ ] make the brush a cell smaller or larger, - = the density lower or higher.
  void AdjustForKey(char key) override;
  double BrushCells() const override { return settings_.radius; }
  // Turned on with an empty list, the tool lists the chosen object's model (else the project's
  // first).
  void SwitchedOn() override { OfferStartingModel(); }
  void OfferStartingModel();

  ScatterSettings settings_;
  std::vector<ScatterModel> models_;
  uint32_t nextSeed_;
  std::unique_ptr<Stroke> stroke_;
};
