#include "app/tools/ScatterTool.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "app/document/Editor.h"
#include "app/document/ObjectPlacementCommands.h"
#include "platform/FileError.h"
#include "project/Scene.h"
#include "terrain/ELandScape.h"

namespace {
using Table = std::vector<std::unique_ptr<EObject>>;
// Objects a dab took out, each with its place in the table as it was before the dab.
using Taken = std::vector<std::pair<std::size_t, std::unique_ptr<EObject>>>;

// Puts the objects of one dab back at their places (ascending), in one pass over the table.
void PutBack(Table& table, Taken& taken) {
  Table merged;
  merged.reserve(table.size() + taken.size());
  auto rest = table.begin();
  for (auto& [place, object] : taken) {
    while (merged.size() < place) merged.push_back(std::move(*rest++));
    merged.push_back(std::move(object));
  }
  std::move(rest, table.end(), std::back_inserter(merged));
  table = std::move(merged);
}
}  // namespace

struct ScatterTool::Stroke {
  bool erase = false;
  std::optional<std::set<std::string>> eraseModels;  // none: every model
  std::optional<ScatterStroke> scatter;
  std::size_t firstAdded = 0;  // the table's size when a scatter stroke began
  std::vector<Taken> erased;   // by dab
  BrushPath path;              // in cells
};

ScatterTool::ScatterTool(Editor& editor) : BrushTool(editor), nextSeed_(std::random_device{}()) {}

ScatterTool::~ScatterTool() = default;

void ScatterTool::AddModel(const std::string& path, double weight) {
  if (std::ranges::any_of(models_, [&](const ScatterModel& m) { return m.path == path; })) return;
  auto read = std::make_shared<const ModelRead>(ReadModel(path, CurrentScene().Textures(), true));
  models_.push_back({path, std::move(read), weight});
}

void ScatterTool::RemoveModel(std::size_t index) {
  if (index < models_.size()) models_.erase(models_.begin() + static_cast<std::ptrdiff_t>(index));
}

void ScatterTool::SetWeight(std::size_t index, double weight) {
  if (index < models_.size()) models_[index].weight = std::max(0.0, weight);
}

void ScatterTool::OfferStartingModel() {
  if (!models_.empty()) return;
  const EObject* model = Document().ChosenObject();
  const Scene& scene = CurrentScene();
  if (!model && !scene.Objects.empty()) model = scene.Objects.front().get();
  if (!model || model->IsPlaceholder()) return;
  try {
    AddModel(model->ModelPath());
  } catch (const FileError& e) {
    // Its file changed since the object was placed: the list stays empty for the user to fill.
    Document().Say(std::string("Scatter: ") + e.what());
  }
}

bool ScatterTool::Begin(const std::optional<BrushPoint>&, BrushKeys keys) {
  if (Document().RefusedWhileBusy()) return false;
  Scene& scene = CurrentScene();
  auto stroke = std::make_unique<Stroke>();
  stroke->erase = keys.ctrl;
  if (stroke->erase) {
    if (!keys.shift) {
      if (models_.empty()) {
        Document().Say("Nothing to erase: no model is listed (Ctrl+Shift erases every object).");
        return false;
      }
      stroke->eraseModels.emplace();
      for (const ScatterModel& m : models_) stroke->eraseModels->insert(m.path);
    }
  } else {
    if (models_.empty()) {
      Document().Say("Nothing to scatter: add a model to the Scatter window's list.");
      return false;
    }
    stroke->scatter.emplace(*scene.Landscape, scene.Objects, models_, settings_, nextSeed_++,
                            scene.Textures());
    stroke->firstAdded = scene.Objects.size();
  }
  stroke_ = std::move(stroke);
  return true;
}

void ScatterTool::DabAt(const std::optional<BrushPoint>& point, BrushKeys) {
  const double cell = CurrentScene().Landscape->CellSize();
  std::optional<PathPoint> at;
  if (point) at = PathPoint{point->row, point->column};
  for (const PathPoint& dab : stroke_->path.MoveTo(at, settings_.radius / 4))
    DabOnGround(dab.x * cell, dab.y * cell);
}

void ScatterTool::DabOnGround(double x, double z) {
  Table& table = CurrentScene().Objects;
  if (stroke_->scatter) {
    for (auto& object : stroke_->scatter->Dab(x, z)) table.push_back(std::move(object));
    return;
  }
  const double radius = settings_.radius * CurrentScene().Landscape->CellSize();
  const std::vector<std::size_t> under =
      ObjectsUnderBrush(table, x, z, radius, stroke_->eraseModels ? &*stroke_->eraseModels : nullptr);
  if (under.empty()) return;
  Taken taken;
  for (std::size_t place : under) taken.emplace_back(place, std::move(table[place]));
  std::erase(table, nullptr);
  stroke_->erased.push_back(std::move(taken));
}

bool ScatterTool::End() {
  std::unique_ptr<Stroke> stroke = std::move(stroke_);
  Scene& scene = CurrentScene();
  Table& table = scene.Objects;
  if (stroke->scatter) {
    // The stroke's objects come out of the table and go back in as the command's.
    Table added(std::make_move_iterator(table.begin() + static_cast<std::ptrdiff_t>(stroke->firstAdded)),
                std::make_move_iterator(table.end()));
    table.resize(stroke->firstAdded);
    if (added.empty()) return true;
    return Document().Push(std::make_unique<AddObjectsCommand>("Scatter Objects", scene, std::move(added),
                                                               Document().Outcome()));
  }
  if (stroke->erased.empty()) return true;
  // The table as it was before the stroke; the command then takes the objects out again.
  std::vector<EObject*> erased;
  for (auto dab = stroke->erased.rbegin(); dab != stroke->erased.rend(); ++dab) {
    for (const auto& [place, object] : *dab) erased.push_back(object.get());
    PutBack(table, *dab);
  }
  return Document().Push(std::make_unique<DeleteObjectsCommand>("Erase Objects", scene, std::move(erased),
                                                                Document().Outcome()));
}

void ScatterTool::AdjustForKey(char key) {
  switch (key) {
    case '[':
    case ']':
      settings_.radius =
          std::clamp(settings_.radius + (key == ']' ? 1 : -1), double(MinRadius), double(MaxRadius));
      return;
    case '-':
    case '=': {
      // A quarter more or a fifth less, in tenths and by a tenth at least, so that both ends of
      // the range stay reachable.
      const double d = settings_.density;
      const double stepped = key == '=' ? std::max(std::round(d * 12.5) / 10, d + 0.1)
                                        : std::min(std::round(d * 8) / 10, d - 0.1);
      settings_.density = std::clamp(stepped, ScatterSettings::MinDensity, ScatterSettings::MaxDensity);
      return;
    }
    default:
      return;
  }
}

void ScatterTool::Drop() {
  BrushTool::Drop();
  // The listed models' pictures come from the new project's textures, as its objects' do.
  std::vector<ScatterModel> listed = std::move(models_);
  models_.clear();
  for (const ScatterModel& m : listed) {
    try {
      AddModel(m.path, m.weight);
    } catch (const FileError& e) {
      // No longer readable: it leaves the list, as a model refused when added would.
      Document().Say(std::string("Scatter: ") + e.what());
    }
  }
}

void ScatterTool::Abandon() { stroke_.reset(); }
