// Scattering objects in the 3D view through the editor: a stroke adds objects as one undo step
// that refills the object list once, Ctrl erases the listed models' objects, Ctrl+Shift every
// object, and an empty list or an unreadable model are refused with the reason.
#include <QSignalSpy>
#include <cmath>

#include "app/document/EditorFixture.h"
#include "app/tools/ScatterTool.h"
#include "app/window/ScatterWindowLink.h"

namespace {
constexpr int ViewSize = 580;
constexpr double Middle = ViewSize / 2.0;
}  // namespace

class ScatterTest : public EditorCoreTest {
 protected:
  // The valley project, the camera looking down at its middle, the tool on: its list starts with
  // the boxes' model, the project's first.
  ScatterTool& StartScattering() {
    Start();
    EXPECT_TRUE(OpenNow(*editor, WriteValley()));
    CameraState& camera = scene().Camera;
    camera.CamPos = {4000, 3000, 4000};
    camera.CamDir = VecNormalize({1, -0.6f, 1});
    camera.ViewHeight = 0;
    sceneView->FrameLoopStep();
    ScatterTool& scatter = tools->Scatter();
    tools->Switch(scatter, true);
    scatter.Settings() = {.radius = 4, .density = 20, .spacing = 1};
    return scatter;
  }

  void Stroke(ScatterTool& scatter, std::initializer_list<std::pair<double, double>> pixels,
              BrushKeys keys = {}) {
    bool first = true;
    for (auto [x, y] : pixels) {
      first ? void(scatter.Press(InputAt(x, y, ViewSize, keys)))
            : scatter.Drag(InputAt(x, y, ViewSize, keys));
      first = false;
    }
    scatter.Release();
  }
};

TEST_F(ScatterTest, AStrokeIsOneStepAndCtrlErasesWhatItAdded) {
  ScatterTool& scatter = StartScattering();
  ASSERT_EQ(scatter.Models().size(), 1u);
  EXPECT_EQ(scatter.Models()[0].path, "\\models\\box.vtr");
  const std::string opened = ProjectText();
  QSignalSpy refills(editor.get(), &Editor::objectsChanged);

  Stroke(scatter, {{Middle, Middle}, {Middle + 30, Middle}, {Middle + 60, Middle + 10}});
  const int scattered = scene().ObjectCount();
  EXPECT_GT(scattered, 2 + 10);
  EXPECT_EQ(refills.count(), 1);
  EXPECT_EQ(editor->History().count(), 1);
  EXPECT_EQ(editor->History().undoText().toStdString(), "Scatter Objects");
  const std::string withObjects = ProjectText();

  // Ctrl over the same path takes the listed model's objects under the brush away.
  Stroke(scatter, {{Middle, Middle}, {Middle + 30, Middle}, {Middle + 60, Middle + 10}}, {.ctrl = true});
  EXPECT_LT(scene().ObjectCount(), scattered);
  EXPECT_EQ(refills.count(), 2);
  EXPECT_EQ(editor->History().undoText().toStdString(), "Erase Objects");
  editor->Undo();
  EXPECT_EQ(ProjectText(), withObjects);
  editor->Undo();
  EXPECT_EQ(ProjectText(), opened);
  editor->Redo();
  EXPECT_EQ(ProjectText(), withObjects);

  // With no model listed, Ctrl erases nothing; Ctrl+Shift erases every model's objects.
  scatter.RemoveModel(0);
  const int before = editor->History().count();
  Stroke(scatter, {{Middle, Middle}}, {.ctrl = true});
  EXPECT_EQ(editor->History().count(), before);
  Stroke(scatter, {{Middle, Middle}}, {.ctrl = true, .shift = true});
  EXPECT_EQ(editor->History().undoText().toStdString(), "Erase Objects");
  EXPECT_LT(scene().ObjectCount(), scattered);
}

TEST_F(ScatterTest, AnEmptyListOrAnUnreadableModelIsRefusedWithTheReason) {
  ScatterTool& scatter = StartScattering();
  scatter.RemoveModel(0);
  Stroke(scatter, {{Middle, Middle}});
  EXPECT_EQ(scene().ObjectCount(), 2);
  EXPECT_EQ(editor->History().count(), 0);
  EXPECT_NE(view.banner.find("Nothing to scatter"), std::string::npos) << view.banner;

  files.Write("\\models\\broken.vtr", "T,1,2,three\r\n");
  // Add Model... asks for the file as Add Object does, and says why it is refused.
  ScatterWindowLink window(*editor, *tools, dialogs);
  dialogs.AnswerOpenFile(files.Full("\\models\\broken.vtr"));
  EXPECT_FALSE(window.AskAndListModel());
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_NE(dialogs.Messages()[0].find("broken.vtr"), std::string::npos) << dialogs.Messages()[0];
  dialogs.AnswerOpenFile(files.Full("\\models\\box.vtr"));
  EXPECT_TRUE(window.AskAndListModel());
  EXPECT_EQ(scatter.Models().size(), 1u);
  scatter.RemoveModel(0);
  EXPECT_TRUE(scatter.Models().empty());
}

TEST_F(ScatterTest, TheBrushKeysStepSizeAndDensityWithinTheirRanges) {
  ScatterTool& scatter = StartScattering();
  struct Case {
    char key;
    double radius, density;          // before
    double wantRadius, wantDensity;  // after
  };
  const Case cases[] = {
      {']', 8, 5, 9, 5},     {'[', 1, 5, 1, 5},   {']', 40, 5, 40, 5}, {'=', 8, 0.1, 8, 0.2},
      {'-', 8, 0.1, 8, 0.1}, {'=', 8, 50, 8, 50}, {'-', 8, 10, 8, 8},  {'=', 8, 10, 8, 12.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.key) + " from " + std::to_string(c.density));
    scatter.Settings().radius = c.radius;
    scatter.Settings().density = c.density;
    EXPECT_TRUE(scatter.Key(c.key));
    EXPECT_EQ(scatter.Settings().radius, c.wantRadius);
    EXPECT_DOUBLE_EQ(scatter.Settings().density, c.wantDensity);
  }
  tools->Switch(scatter, false);
  EXPECT_FALSE(scatter.Key(']'));
}
