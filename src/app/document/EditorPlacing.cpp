// The Editor's choice of several objects and the commands that place them: Drop to Ground,
// Duplicate, Copy, Cut and Paste.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <unordered_set>

#include "app/document/Editor.h"
#include "app/document/ObjectPlacementCommands.h"
#include "platform/Dialogs.h"
#include "platform/FileError.h"
#include "platform/Progress.h"
#include "project/ObjectClipboard.h"
#include "project/ProjectBuild.h"
#include "project/Scene.h"
#include "project/ScenePicking.h"
#include "terrain/ELandScape.h"

namespace {
// Count(1) gives "1 object" and Count(3) gives "3 objects".
QString Count(std::size_t n) { return n == 1 ? "1 object" : QString::number(n) + " objects"; }
}  // namespace

// ---- The choice ----

std::vector<EObject*> Editor::ChosenObjects() const {
  std::vector<EObject*> objects;
  // List rows count from 0 and scene objects from 1: row 0 is Object(1).
  for (int row : ChosenRows()) objects.push_back(&scene_->Object(row + 1));
  return objects;
}

// Rows come from scanning the current table for chosen pointers. The result is in table order, and
// objects that left the table drop out without choice_ being touched.
std::vector<int> Editor::ChosenRows() const {
  std::vector<int> rows;
  // Before Start there is no scene, so the choice is empty.
  if (!scene_) return rows;
  const std::unordered_set<const EObject*> chosen(choice_.begin(), choice_.end());
  for (int k = 0; k < scene_->ObjectCount(); ++k) {
    if (chosen.contains(&scene_->Object(k + 1))) rows.push_back(k);
  }
  return rows;
}

void Editor::ChooseRows(const std::vector<int>& rows, int current) {
  EndGestures();
  std::vector<EObject*> objects;
  for (int row : rows) {
    // Rows outside the table are skipped rather than refused.
    if (row >= 0 && row < scene_->ObjectCount()) objects.push_back(&scene_->Object(row + 1));
  }
  EObject* now = current >= 0 && current < scene_->ObjectCount() ? &scene_->Object(current + 1) : nullptr;
  // The current row counts only if it is among the chosen. For example, rows {2, 5} with current 7
  // make the object of row 5 current.
  if (now && std::find(objects.begin(), objects.end(), now) == objects.end()) now = nullptr;
  // Taken before the objects are handed over.
  if (!now && !objects.empty()) now = objects.back();
  SetChoice(std::move(objects), now);
}

void Editor::SetChoice(std::vector<EObject*> objects, EObject* current) {
  // Every choice colours afresh: the chosen objects red-tinted, even when they were chosen
  // already (a marked triangle goes, a deselected object is tinted again), those leaving the
  // choice white. Objects never chosen are white already, so a large table stays quick.
  const std::unordered_set<const EObject*> staying(objects.begin(), objects.end());
  for (EObject* object : choice_) {
    if (!staying.contains(object)) object->SetSelected(false);
  }
  for (EObject* object : objects) object->SetSelected(true);
  choice_ = std::move(objects);
  chosen_ = current;
}

void Editor::NoteChoiceLeft() {
  // Objects that left the table leave the choice; the rest stay chosen.
  std::vector<EObject*> still = ChosenObjects();
  if (std::find(still.begin(), still.end(), chosen_) == still.end())
    chosen_ = still.empty() ? nullptr : still.back();
  choice_ = std::move(still);
}

void Editor::Choose(std::vector<EObject*> objects, EObject* current) {
  SetChoice(std::move(objects), current);
  emit choiceChanged();
}

std::optional<double> Editor::SnapGrid() const {
  // With snap on and a grid size of 100 this gives 100; with snap off it gives nothing.
  return snap_ ? std::optional<double>(gridSize_) : std::nullopt;
}

// ---- Placing commands ----

void Editor::DropChosenToGround() {
  EndGestures();
  if (NothingChosen()) return;
  std::vector<EObject*> objects;
  std::vector<EObject::Placement> before;
  std::vector<std::array<double, 3>> shifts;
  for (EObject* object : ChosenObjects()) {
    const std::optional<double> shift = DropToGroundShift(*object, *scene_->Landscape);
    // Objects already resting (shift 0), or with no ground under them, are left out, so the
    // command holds only objects that move.
    if (!shift || *shift == 0) continue;
    objects.push_back(object);
    before.push_back(object->SavePlacement());
    shifts.push_back({0, *shift, 0});
  }
  // With nothing to move there is only a banner line and no history step.
  if (objects.empty()) {
    SetLoadingText("The chosen objects already rest on the ground (or there is no ground under them)");
    return;
  }
  // Each shift is vertical only, paired with the placement before it for undo.
  Push(std::make_unique<MoveObjectsCommand>("Drop to Ground", std::move(objects), std::move(before),
                                            std::move(shifts), outcome_));
}

void Editor::DuplicateChosen() {
  EndGestures();
  if (NothingChosen()) return;
  std::vector<ObjectRecord> records;
  for (const EObject* object : ChosenObjects()) {
    const D3DVECTOR at = object->Position(), turned = object->Direction();
    records.push_back({0,
                       object->ModelPath(),
                       {static_cast<float>(at.x + GridStep()), at.y, at.z},
                       {turned.x, turned.y, turned.z}});
  }
  AddFromRecords("Duplicate", records, "the duplicated objects");
}

bool Editor::CopyChosen() {
  EndGestures();
  if (NothingChosen()) return false;
  const std::vector<EObject*> chosen = ChosenObjects();
  std::string text;
  try {
    // If the records cannot be written, a message says so and the clipboard keeps what it held.
    text = ObjectRecordsText({chosen.begin(), chosen.end()});
  } catch (const FileError& e) {
    dialogs_.MessageBox(std::string(e.what()) + "\n\nNothing was copied.", AppTitle);
    return false;
  }
  auto* clipboard = QGuiApplication::clipboard();
  if (!clipboard) {
    SetLoadingText("There is no clipboard to copy to");
    return false;
  }
  // The clipboard takes ownership of the data once it is set.
  auto* data = new QMimeData;
  const QByteArray bytes = QByteArray::fromStdString(text);
  data->setText(QString::fromStdString(text));
  // Both forms are set, so plain-text targets get the text while Paste prefers the records format.
  data->setData(ObjectRecordsMimeType, bytes);
  clipboard->setMimeData(data);
  SetLoadingText(("Copied " + Count(chosen.size())).toStdString());
  return true;
}

void Editor::CutChosen() {
  EndGestures();
  // What could not be copied stays.
  if (!CopyChosen()) return;
  // The chosen objects are read after the copy; copying does not change the choice, so exactly
  // what was copied is deleted.
  const std::vector<EObject*> objects = ChosenObjects();
  Push(std::make_unique<DeleteObjectsCommand>(objects.size() == 1 ? "Cut Object" : "Cut Objects", *scene_,
                                              objects, outcome_));
}

void Editor::Paste(std::optional<std::array<double, 2>> pixel, int width, int height) {
  EndGestures();
  const QMimeData* data = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->mimeData() : nullptr;
  if (!data) {
    SetLoadingText("The clipboard holds no objects to paste");
    return;
  }
  // The records format wins, and plain text is the fallback, so records pasted from any text
  // source parse too.
  const std::string text = data->hasFormat(ObjectRecordsMimeType)
                               ? data->data(ObjectRecordsMimeType).toStdString()
                               : data->text().toStdString();
  std::vector<ObjectRecord> records;
  try {
    // A parse failure shows the reason and returns before anything is built or placed.
    records = ParseObjectRecords(text);
  } catch (const FileError& e) {
    dialogs_.MessageBox(std::string("Cannot paste: the clipboard does not hold objects.\n\n") + e.what() +
                            "\n\nCopy objects in an editor window first; the project is as it was.",
                        AppTitle);
    return;
  }
  // Centred on the ground under the mouse, or under the camera.
  std::optional<D3DVECTOR> point;
  // A pixel off the ground gives no point, and the camera fallback is used instead.
  if (pixel) point = GroundAtPixel(*scene_, (*pixel)[0], (*pixel)[1], width, height);
  if (!point) {
    const D3DVECTOR& at = scene_->Camera.CamPos;
    // The camera's x and z at ground height, or at the camera's own height where there is no
    // ground.
    point = D3DVECTOR{at.x, GroundHeightAt(*scene_->Landscape, at.x, at.z).value_or(at.y), at.z};
  }
  // The records are shifted so their centre lands on the point, using the snap grid when snap is
  // on.
  CentreRecordsOn(records, *point, SnapGrid());
  AddFromRecords("Paste", records, "the pasted text");
}

void Editor::AddFromRecords(const QString& text, const std::vector<ObjectRecord>& records,
                            const std::string& source) {
  std::vector<FileError> problems;
  std::vector<const ObjectRecord*> named;
  // BuildObjects takes pointers to the records; the records outlive the call.
  for (const ObjectRecord& record : records) named.push_back(&record);
  // A model that cannot be read is kept as a placeholder, as Open does.
  NullProgress progress;
  std::vector<std::unique_ptr<EObject>> objects =
      BuildObjects(named, scene_->Textures(), source, progress, problems);
  auto command = std::make_unique<AddObjectsCommand>(text, *scene_, std::move(objects), outcome_);
  // The pointers are taken before Push takes the command, so they can become the choice
  // afterwards.
  std::vector<EObject*> added = command->Objects();
  // A failed or refused push keeps the old choice and shows no placeholder message.
  if (!Push(std::move(command))) return;
  SetChoice(added, added.back());
  emit choiceChanged();
  SetLoadingText((text + ": " + Count(added.size())).toStdString());
  // The placeholder message comes after the step, so the objects are in place when it shows.
  if (!problems.empty()) {
    std::string message = "Some objects are kept as placeholders:";
    for (const FileError& problem : problems) message += std::string("\n") + problem.what();
    dialogs_.MessageBox(message, AppTitle);
  }
}
