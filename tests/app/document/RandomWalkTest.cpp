// A seeded random walk over the editor: thousands of changes, undos, redos, saves and opens, each
// checked against a simple model of what the document and the heightmap files must be (only Save
// and the Terrain Builder's Save write one), ending with every change undone. QORV_WALK_SEED
// repeats a failing walk.
#include <QImage>
#include <cstdlib>
#include <map>
#include <random>

#include "EditorFixture.h"
#include "app/tools/PlacingTool.h"
#include "objects/EObject.h"
#include "terrain/ELandScape.h"
#include "terrain/HeightMap.h"
#include "terrain/LightsHost.h"

namespace {
struct Snapshot {
  std::string project;  // what Save would write
  QImage heightmap;     // the document's
  bool operator==(const Snapshot&) const = default;
};

class RandomWalkTest : public EditorCoreTest {
 protected:
  Snapshot Take() { return {ProjectText(), editor->Heightmap()}; }
  // Save wrote the document's heightmap to the file the project names.
  void Saved() { disk_[scene().Project.ProjectHeightFile] = editor->Heightmap(); }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  // The canvas the Terrain Builder would hold after painting a random square of one level.
  QImage Stroke() {
    const int x = Pick(76), y = Pick(76), level = Pick(256), side = 1 + Pick(5);
    return PaintedSquare(editor->Heightmap(), x, y, side, level);
  }

  // The model: the document after each step of the history, the step that was saved, and the
  // chosen object.
  void Restart() {
    states_ = {Take()};
    at_ = clean_ = 0;
    chosen_ = nullptr;
  }
  // A change was asked for: it is either one new step of the history or no change at all.
  void Changed(const std::string& what) {
    if (editor->History().index() == at_) {
      EXPECT_EQ(Take(), states_[at_]) << what << " changed the document without a history entry";
      return;
    }
    ASSERT_EQ(editor->History().index(), at_ + 1) << what;
    ASSERT_EQ(editor->History().count(), at_ + 1) << what << " kept steps to redo";
    states_.resize(static_cast<std::size_t>(at_ + 1));
    states_.push_back(Take());
    if (clean_ > at_) clean_ = -1;  // the saved state cannot be reached any more
    ++at_;
  }
  void Check(const std::string& what) {
    ASSERT_EQ(editor->History().index(), at_) << what;
    EXPECT_EQ(editor->IsModified(), at_ != clean_) << what;
    const int row = editor->ChosenRow();
    EXPECT_EQ(editor->ChosenObject(), chosen_) << what;
    for (int k = 1; k <= scene().ObjectCount(); ++k)
      EXPECT_EQ(scene().Object(k).IsSelected(), k - 1 == row) << what << ": the tint of object " << k;
    EXPECT_TRUE(dialogs.Messages().empty()) << what << ": " << dialogs.Messages().front();
    for (const auto& [stored, picture] : disk_)
      EXPECT_EQ(ReadHeightmapCanvas(files.Full(stored)), picture) << what << ": " << stored << " was written";
  }
  // The chosen object stays chosen while it is in the table.
  void FollowChoice() {
    for (const auto& object : scene().Objects)
      if (object.get() == chosen_) return;
    chosen_ = nullptr;
  }
  void Choose() {
    const int row = scene().ObjectCount() == 0 ? -1 : Pick(scene().ObjectCount());
    editor->ChooseObject(row);
    chosen_ = row < 0 ? nullptr : &scene().Object(row + 1);
  }

  // Opens the project again, answering the question about unsaved changes at random.
  void OpenAgain(std::string& what) {
    const bool asked = editor->IsModified();
    const int answer = Pick(3);
    if (asked) dialogs.AnswerChoice(answer == 0 ? "Save" : answer == 1 ? "Discard" : "Cancel");
    what += asked ? std::string(" answering ") + (answer == 0   ? "Save"
                                                  : answer == 1 ? "Discard"
                                                                : "Cancel")
                  : "";
    const bool opened = OpenNow(*editor, scene().Project.ProjectFile);
    if (asked && answer == 2) {
      EXPECT_FALSE(opened) << what;
      EXPECT_EQ(Take(), states_[at_]) << what;
      return;
    }
    if (asked && answer == 0) Saved();
    ASSERT_TRUE(opened) << what;
    // The ground is what the file holds, saved or not.
    EXPECT_EQ(editor->Heightmap(), disk_[scene().Project.ProjectHeightFile]) << what;
    Restart();
  }

  std::mt19937 random_;
  std::vector<Snapshot> states_;
  int at_ = 0, clean_ = 0;
  EObject* chosen_ = nullptr;
  std::map<std::string, QImage> disk_;  // what each heightmap file holds, by stored path
};
}  // namespace

TEST_F(RandomWalkTest, EveryStepMatchesTheModelAndUndoingAllGivesTheDocumentBack) {
  const char* given = std::getenv("QORV_WALK_SEED");
  const unsigned seed = given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : 20261214u;
  SCOPED_TRACE("QORV_WALK_SEED=" + std::to_string(seed));
  random_.seed(seed);
  files.WriteModel("\\models\\rock.vtr", "Rock", 2);
  Start();
  ASSERT_TRUE(OpenNow(*editor, WriteValley()));
  disk_["\\valley.hmp"] = editor->Heightmap();
  Restart();
  const Snapshot start = states_[0];
  int saves = 0, opens = 0;

  for (int step = 0; step < 2500 && !HasFatalFailure(); ++step) {
    std::string what = "step " + std::to_string(step) + ": ";
    const int objects = scene().ObjectCount();
    switch (Pick(14)) {
      case 0:
      case 1:
        what += "Add Object";
        dialogs.AnswerOpenFile(files.Full(Pick(2) ? "\\models\\box.vtr" : "\\models\\rock.vtr"));
        editor->AddObject();
        editor->WaitForWork();
        Changed(what);
        break;
      case 2:
        what += "Delete Object";
        Choose();
        editor->DeleteChosen();
        if (objects > 0) chosen_ = nullptr;
        Changed(what);
        break;
      case 3:
        what += "Move Object";
        Choose();
        editor->MoveChosen(Pick(3) - 1, Pick(3) - 1, Pick(3) - 1, Pick(400));
        Changed(what);
        break;
      case 4:
        what += "Turn Object";
        Choose();
        for (int k = 0, turns = 1 + Pick(4); k < turns; ++k) tools->Placing().Turn((Pick(200) - 100) / 400.0);
        tools->Placing().EndTurn();
        Changed(what);
        break;
      case 5:
        what += "Paint Terrain";
        ASSERT_TRUE(editor->CommitCanvas(Stroke())) << what;
        Changed(what);
        break;
      case 6: {
        what += "a light change";
        LightsHost& lights = editor->Lights();
        const int count = static_cast<int>(lights.Lights().size());
        const int kind = count == 0 ? 0 : Pick(3);
        if (kind == 0) {
          lights.AddLight(
              {{300.0f * Pick(79), 100.0f + Pick(2000), 300.0f * Pick(79)}, {}, 200, 180, 160, 1});
        } else if (kind == 1) {
          lights.RemoveLight(Pick(count));
        } else {
          lights.SetUseShadows(!lights.UseShadows());
          editor->WaitForWork();  // many lights bake on the worker
        }
        Changed(what);
        break;
      }
      case 7: {
        what += "Save Heightmap";
        const std::string stored =
            Pick(2) ? scene().Project.ProjectHeightFile : "\\saved" + std::to_string(Pick(3)) + ".hmp";
        const QImage canvas = Stroke();
        ASSERT_TRUE(editor->SaveHeightmapAs(canvas, files.Full(stored))) << what;
        disk_[stored] = canvas.convertToFormat(QImage::Format_RGB32);
        Changed(what);
        break;
      }
      case 8:
      case 9:
        what += "Undo";
        editor->Undo();
        if (at_ > 0) {
          --at_;
          EXPECT_EQ(Take(), states_[at_]) << what;
        }
        break;
      case 10:
        what += "Redo";
        editor->Redo();
        if (at_ + 1 < static_cast<int>(states_.size())) {
          ++at_;
          EXPECT_EQ(Take(), states_[at_]) << what;
        }
        break;
      case 11:
        what += "Save";
        ASSERT_TRUE(editor->Save()) << what;
        Saved();
        clean_ = at_;
        ++saves;
        break;
      case 12:
        what += "Save As";
        dialogs.AnswerSaveFile(files.Full("\\walk" + std::to_string(Pick(3)) + ".qorv"));
        ASSERT_TRUE(editor->SaveAs()) << what;
        Saved();
        clean_ = at_;
        ++saves;
        break;
      default:
        what += "Open again";
        OpenAgain(what);
        ++opens;
        break;
    }
    FollowChoice();
    Check(what);
    ASSERT_TRUE(dialogs.AllAnswered()) << what;
  }
  EXPECT_GT(saves, 0);

  while (editor->History().canUndo()) editor->Undo();
  EXPECT_EQ(Take(), states_[0]);
  if (opens == 0) EXPECT_EQ(Take(), start);
  EXPECT_TRUE(dialogs.Messages().empty());
}
