// Sculpting in the 3D view through the editor: strokes from pixels to the ground, one history
// step per stroke of the document's heightmap as the Terrain Builder's strokes are (no file is
// written before Save), and the ring.
#include <QImage>
#include <filesystem>
#include <set>
#include <utility>

#include "app/document/EditorFixture.h"
#include "app/tools/SculptTool.h"
#include "project/ScenePicking.h"
#include "terrain/ELandScape.h"
#include "terrain/HeightMap.h"

namespace {
constexpr int ViewSize = 580;
constexpr double Middle = ViewSize / 2.0;
}  // namespace

class SculptTest : public EditorCoreTest {
 protected:
  // The editor on the valley project (flat at level 10), the camera above it looking down at
  // its middle from the side, one frame drawn, the tool on with a sharp-edged brush.
  SculptTool& StartSculpting(const std::string& project = {}) {
    Start();
    EXPECT_TRUE(OpenNow(*editor, project.empty() ? WriteValley() : project));
    CameraState& camera = scene().Camera;
    camera.CamPos = {4000, 3000, 4000};
    camera.CamDir = VecNormalize({1, -0.6f, 1});
    camera.ViewHeight = 0;
    sceneView->FrameLoopStep();
    SculptTool& sculpt = tools->Sculpt();
    tools->Switch(sculpt, true);
    sculpt.Brush() = {
        .tool = SculptMode::Raise, .radius = 2, .strength = 100, .falloff = SculptFalloff::Constant};
    return sculpt;
  }

  std::optional<D3DVECTOR> Ground(double x, double y) {
    return GroundAtPixel(scene(), x, y, ViewSize, ViewSize);
  }

  void Stroke(SculptTool& sculpt, std::initializer_list<std::pair<double, double>> pixels,
              BrushKeys keys = {}) {
    bool first = true;
    for (auto [x, y] : pixels) {
      first ? void(sculpt.Press(InputAt(x, y, ViewSize, keys))) : sculpt.Drag(InputAt(x, y, ViewSize, keys));
      first = false;
    }
    sculpt.Release();
  }

  // The document's heightmap.
  QImage Heightmap() { return editor->Heightmap(); }
  // What the terrain is drawn from.
  std::vector<LitVertex> Drawn() { return scene().Landscape->Vertices(); }
};

TEST_F(SculptTest, AStrokeIsOneUndoStepOfTheDocumentAndOnlySaveWritesIt) {
  SculptTool& sculpt = StartSculpting();
  const std::string original = Bytes("\\valley.hmp");
  const QImage opened = Heightmap();
  const std::vector<LitVertex> drawn = Drawn();

  Stroke(sculpt, {{Middle, Middle}, {Middle + 20, Middle}, {Middle + 40, Middle + 5}});
  const QImage sculpted = Heightmap();
  const std::vector<LitVertex> sculptedDrawn = Drawn();
  EXPECT_NE(sculpted, opened);
  EXPECT_EQ(Bytes("\\valley.hmp"), original);
  EXPECT_EQ(editor->History().count(), 1);
  EXPECT_EQ(editor->History().undoText().toStdString(), "Sculpt Terrain");
  EXPECT_TRUE(editor->IsModified());
  EXPECT_EQ(view.minimap, sculpted);

  editor->Undo();
  EXPECT_EQ(Heightmap(), opened);
  EXPECT_EQ(Drawn(), drawn);
  EXPECT_FALSE(editor->IsModified());
  editor->Redo();
  EXPECT_EQ(Heightmap(), sculpted);
  EXPECT_EQ(Drawn(), sculptedDrawn);
  EXPECT_EQ(Bytes("\\valley.hmp"), original);

  ASSERT_TRUE(editor->Save());
  EXPECT_EQ(ReadHeightmapCanvas(files.Full("\\valley.hmp")), sculpted);
}

TEST_F(SculptTest, TheDabLandsOnTheCellThePixelsRayMeets) {
  SculptTool& sculpt = StartSculpting();
  sculpt.Brush().radius = 1;
  for (auto [x, y] : {std::pair{Middle, Middle}, {100.0, 400.0}, {470.0, 210.0}}) {
    const std::optional<D3DVECTOR> hit = Ground(x, y);
    ASSERT_TRUE(hit);
    const QImage before = Heightmap();
    Stroke(sculpt, {{x, y}});
    const QImage after = Heightmap();
    // Rows run along X and columns along Z: the raised corners are those of the hit cell.
    const int row = static_cast<int>(hit->x / 300), column = static_cast<int>(hit->z / 300);
    int raised = 0;
    for (int r = 0; r < 81; ++r) {
      for (int c = 0; c < 81; ++c) {
        if (after.pixel(c, r) == before.pixel(c, r)) continue;
        ++raised;
        EXPECT_TRUE(r >= row && r <= row + 1 && c >= column && c <= column + 1) << r << ", " << c;
      }
    }
    EXPECT_GE(raised, 1) << x << ", " << y;
  }
}

TEST_F(SculptTest, StrokesThatChangeNoLevelLeaveNoTrace) {
  files.WriteHeightmap("\\top.hmp", 255);
  const std::string top =
      files.Write("\\top.qorv", "\"m\",\"\\top.hmp\",\"\\blood ground.bmp\"\r\n\"c\",150,0,75,0,0,1,80\r\n");
  SculptTool& sculpt = StartSculpting(top);
  const std::vector<LitVertex> drawn = Drawn();
  const std::string bytes = Bytes("\\top.hmp");

  Stroke(sculpt, {{Middle, Middle}, {Middle + 30, Middle}});  // raise on ground at the top
  sculpt.Brush().tool = SculptMode::Lower;
  sculpt.Brush().strength = 1;
  Stroke(sculpt, {{Middle, Middle}});          // a twenty-fifth of a level
  Stroke(sculpt, {{Middle, 0}, {Middle, 5}});  // pressed and dragged in the sky

  EXPECT_EQ(editor->History().count(), 0);
  EXPECT_FALSE(editor->IsModified());
  EXPECT_EQ(Bytes("\\top.hmp"), bytes);
  EXPECT_EQ(Heightmap(), ReadHeightmapCanvas(files.Full("\\top.hmp")));
  EXPECT_EQ(Drawn(), drawn);
}

TEST_F(SculptTest, ADragThatLeavesTheGroundAndComesBackIsOneStroke) {
  SculptTool& sculpt = StartSculpting();
  ASSERT_FALSE(Ground(Middle, 0));
  Stroke(sculpt, {{Middle, 0}, {Middle, Middle}, {Middle, 0}, {Middle + 60, Middle + 60}});
  EXPECT_EQ(editor->History().count(), 1);
  const QImage after = Heightmap();
  for (auto [x, y] : {std::pair{Middle, Middle}, {Middle + 60, Middle + 60}}) {
    const D3DVECTOR hit = *Ground(x, y);
    EXPECT_EQ(qRed(after.pixel(static_cast<int>(std::lround(hit.z / 300)),
                               static_cast<int>(std::lround(hit.x / 300)))),
              14);
  }
}

// A stroke on the program's own heightmap asks nothing on the mouse release: Save asks where the
// changed heightmap goes, and the program's file stays as shipped.
TEST_F(SculptTest, TheProgramsOwnHeightmapIsAskedForAtSaveAndNeverWritten) {
  SculptTool& sculpt = StartSculpting(files.Full("\\default.qorv"));
  const std::string shipped = Bytes("\\default.hmp");
  Stroke(sculpt, {{Middle, Middle}});
  EXPECT_TRUE(dialogs.Requests().empty());
  EXPECT_EQ(editor->History().count(), 1);
  const QImage sculpted = Heightmap();

  const std::string project = Bytes("\\default.qorv");
  dialogs.AnswerSaveFile("");  // cancelled: nothing is saved
  EXPECT_FALSE(editor->Save());
  EXPECT_NE(dialogs.Requests().back().options.title.find("Save the Painted Heightmap As"), std::string::npos);
  dialogs.AnswerSaveFile(files.Full("\\default.hmp"));  // the program's own: refused
  EXPECT_FALSE(editor->Save());
  EXPECT_EQ(Bytes("\\default.qorv"), project);
  EXPECT_TRUE(editor->IsModified());

  dialogs.AnswerSaveFile(files.Full("\\mine.qorv"));
  dialogs.AnswerInputBox("Mine");
  dialogs.AnswerSaveFile(files.Full("\\mine.hmp"));
  ASSERT_TRUE(editor->SaveAs());
  EXPECT_EQ(scene().Project.ProjectHeightFile, "\\mine.hmp");
  EXPECT_EQ(ReadHeightmapCanvas(files.Full("\\mine.hmp")), sculpted);
  EXPECT_NE(Bytes("\\mine.qorv").find("\"m\",\"\\mine.hmp\""), std::string::npos);
  EXPECT_EQ(Bytes("\\default.hmp"), shipped);
  EXPECT_FALSE(editor->IsModified());
}

TEST_F(SculptTest, TheRingIsDrawnOverTheGroundUnderTheCursorWhileTheToolIsOn) {
  SculptTool& sculpt = StartSculpting();
  auto ringDraws = [&] {
    view.device->ClearCalls();
    sceneView->FrameLoopStep();
    int draws = 0;
    for (const DeviceCall& call : view.device->CallsOf(DeviceOp::DrawPrimitive))
      draws += call.c == 2 * BrushRingSegments;
    return draws;
  };
  sculpt.Hover(InputAt(Middle, Middle, ViewSize));
  ASSERT_TRUE(sculpt.Overlay());
  EXPECT_EQ(sculpt.Overlay()->centre.x, Ground(Middle, Middle)->x);
  EXPECT_EQ(ringDraws(), 1);
  sculpt.Hover(InputAt(Middle, 0, ViewSize));  // the sky
  EXPECT_EQ(ringDraws(), 0);
  sculpt.Hover(InputAt(Middle, Middle, ViewSize));
  tools->Switch(sculpt, false);
  sculpt.Hover(InputAt(Middle, Middle, ViewSize));
  EXPECT_EQ(ringDraws(), 0);
}

TEST_F(SculptTest, UndoInTheMiddleOfAStrokeKeepsTheStrokeFirstThenUndoesIt) {
  SculptTool& sculpt = StartSculpting();
  const QImage original = Heightmap();
  sculpt.Press(InputAt(Middle, Middle, ViewSize));
  sculpt.Drag(InputAt(Middle + 20, Middle, ViewSize));
  editor->Undo();
  EXPECT_EQ(editor->History().count(), 1);
  EXPECT_EQ(editor->History().index(), 0);
  EXPECT_EQ(Heightmap(), original);
  // The rest of the drag changes nothing.
  sculpt.Drag(InputAt(Middle + 60, Middle, ViewSize));
  EXPECT_TRUE(sculpt.Keep());
  EXPECT_EQ(editor->History().count(), 1);
  EXPECT_EQ(Heightmap(), original);
}

TEST_F(SculptTest, AStrokeInProgressWhenAnotherProjectOpensIsDropped) {
  SculptTool& sculpt = StartSculpting();
  const std::string valley = Bytes("\\valley.hmp");
  sculpt.Press(InputAt(Middle, Middle, ViewSize));
  files.WriteHeightmap("\\other.hmp", 30);
  const std::string otherMap = Bytes("\\other.hmp");
  ASSERT_TRUE(OpenNow(
      *editor, files.Write("\\other.qorv", "\"m\",\"\\other.hmp\",\"\\blood ground.bmp\"\r\n"), false));
  const std::vector<LitVertex> drawn = Drawn();

  // The rest of the drag and its release belong to no project: nothing is painted or written.
  sculpt.Drag(InputAt(Middle + 40, Middle, ViewSize));
  EXPECT_TRUE(sculpt.Keep());
  EXPECT_EQ(Drawn(), drawn);
  EXPECT_EQ(Bytes("\\other.hmp"), otherMap);
  EXPECT_EQ(Bytes("\\valley.hmp"), valley);
  EXPECT_EQ(editor->History().count(), 0);
  // A new press starts a stroke on the new ground.
  Stroke(sculpt, {{Middle, Middle}, {Middle + 20, Middle}});
  EXPECT_EQ(editor->History().count(), 1);
}
