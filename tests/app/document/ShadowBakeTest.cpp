// Turning shadows on with many lights bakes on the editor's worker: the document is busy until
// the bake is taken in as one step, a cancel leaves everything as it was, and undo and redo give
// the colours back without casting the rays again.
#include <QImage>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "app/document/LightCommands.h"
#include "platform/BackgroundTask.h"
#include "terrain/ELandScape.h"
#include "terrain/LightsHost.h"
#include "terrain/TerrainRays.h"

namespace {
constexpr int ManyLights = 12;

std::vector<uint32_t> ColoursOf(const std::vector<LitVertex>& vertices) {
  std::vector<uint32_t> colours;
  for (const LitVertex& v : vertices) colours.push_back(v.color);
  return colours;
}
}  // namespace

class ShadowBakeTest : public EditorCoreTest {
 protected:
  // A hilly project with ManyLights point lights and shadows off, opened.
  void OpenHills() {
    QImage hills(81, 81, QImage::Format_RGB32);
    for (int y = 0; y < 81; ++y) {
      for (int x = 0; x < 81; ++x)
        hills.setPixel(x, y, qRgb((x * 37 + y * 11) % 97 + ((x / 9 + y / 7) % 3 ? 0 : 120), 0, 0));
    }
    files.Write("\\hills.hmp", "");
    ASSERT_TRUE(hills.save(QString::fromStdString(files.Full("\\hills.hmp")), "BMP"));
    std::string text = "\"m\",\"\\hills.hmp\",\"\\blood ground.bmp\"\r\n";
    for (int k = 0; k < ManyLights; ++k) {
      text += "\"l\",1," + std::to_string(1500 + 1700 * k) + ",1800," + std::to_string(21000 - 1500 * k) +
              ",0,0,0,90,80,70\r\n";
    }
    text += "\"s\",0\r\n\"a\",\"Hills\"\r\n\"c\",150,0,75,0,0,1,80\r\n";
    Start();
    ASSERT_TRUE(OpenNow(*editor, files.Write("\\hills.qorv", text), false));
    ASSERT_EQ(Land().Lights().size(), static_cast<std::size_t>(ManyLights));
  }
  ELandScape& Land() { return *scene().Landscape; }
  std::vector<uint32_t> Colours() { return ColoursOf(Land().Vertices()); }
  // The colours of a bake of the terrain's lights on the window's thread, from scratch.
  std::vector<uint32_t> BakedHere() {
    TerrainMesh mesh = Land().Mesh();
    mesh.ShadeSlopes();
    BakeLighting(mesh, Land().Lights(), RayCollision);
    return ColoursOf(mesh.VertexList());
  }
};

TEST_F(ShadowBakeTest, UseShadowsWithManyLightsBakesOnTheWorkerAndUndoesWithoutTracingAgain) {
  OpenHills();
  const std::vector<uint32_t> slopes = Colours();
  Land().TakeChangedVertices();

  editor->Lights().SetUseShadows(true);
  ASSERT_TRUE(editor->Busy());
  EXPECT_FALSE(editor->Lights().UseShadows());
  // While it bakes the lights take no other change.
  editor->Lights().RemoveLight(0);
  editor->Undo();
  ASSERT_TRUE(editor->WaitForWork());

  EXPECT_EQ(Land().Lights().size(), static_cast<std::size_t>(ManyLights));
  EXPECT_TRUE(editor->Lights().UseShadows());
  ASSERT_EQ(editor->History().count(), 1);
  EXPECT_EQ(editor->History().undoText(), "Use Shadows");
  const std::vector<uint32_t> shaded = BakedHere();
  ASSERT_NE(shaded, slopes);
  EXPECT_EQ(Colours(), shaded);
  const ELandScape::VertexRange announced = Land().TakeChangedVertices();
  EXPECT_EQ(announced.first, 0u);
  EXPECT_EQ(announced.end, Land().Vertices().size());

  for (int round = 0; round < 2; ++round) {
    editor->Undo();
    EXPECT_FALSE(editor->Busy());
    EXPECT_FALSE(Land().UseShadows());
    EXPECT_EQ(Colours(), slopes) << round;
    editor->Redo();
    EXPECT_FALSE(editor->Busy());
    EXPECT_EQ(Land().Bake().LastTraced(), 0) << round;
    EXPECT_EQ(Colours(), shaded) << round;
  }
  // A cheap change stays on the window's thread.
  editor->Lights().RemoveLight(0);
  EXPECT_FALSE(editor->Busy());
  EXPECT_EQ(Land().Lights().size(), static_cast<std::size_t>(ManyLights - 1));
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(ShadowBakeTest, ACancelledBakeLeavesLightsColoursAndHistoryAsTheyWere) {
  OpenHills();
  // One step before, which must stay the one to undo.
  editor->Lights().AddLight({.R = 20, .G = 20, .B = 20, .Kind = AmbientLight});
  const Lighting lighting = LightingOf(Land());
  const std::vector<uint32_t> colours = Colours();
  const std::string project = ProjectText();
  const bool modified = editor->IsModified();

  // Cancelled from the window before any light is traced, and after 1, 5 and every light: the
  // bake reports once per light traced.
  for (int lightsTraced : {0, 1, 5, ManyLights}) {
    int reports = 0;
    editor->Work().SetReportHook([&reports, lightsTraced](int report) {
      reports = report;
      return lightsTraced > 0 && report >= lightsTraced;
    });
    editor->Lights().SetUseShadows(true);
    ASSERT_TRUE(editor->Busy());
    if (lightsTraced == 0) editor->CancelWork();
    EXPECT_FALSE(editor->WaitForWork()) << lightsTraced;
    if (lightsTraced > 0) EXPECT_EQ(reports, lightsTraced);

    EXPECT_FALSE(editor->Busy());
    EXPECT_EQ(LightingOf(Land()), lighting) << lightsTraced;
    EXPECT_EQ(Colours(), colours) << lightsTraced;
    EXPECT_EQ(ProjectText(), project) << lightsTraced;
    EXPECT_EQ(editor->IsModified(), modified) << lightsTraced;
    EXPECT_EQ(editor->History().count(), 1) << lightsTraced;
    EXPECT_EQ(editor->History().index(), 1) << lightsTraced;
    EXPECT_EQ(editor->History().undoText(), "Add Light") << lightsTraced;
  }
  EXPECT_TRUE(dialogs.Messages().empty());
}
