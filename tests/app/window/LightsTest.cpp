// The Lights window in the editor: Edit > Lights... opens it, every change of the lights is one
// undo step that undoes and redoes exactly, and the left button drags the chosen point light
// over the terrain of the 3D view.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QUndoStack>
#include <functional>
#include <vector>

#include "MainWindowFixture.h"
#include "app/document/LightCommands.h"
#include "platform/GLDevice.h"
#include "platform/GameViewWidget.h"
#include "platform/ProgramFolder.h"
#include "project/ScenePicking.h"
#include "terrain/ELandScape.h"
#include "terrain/ui/FrmLights.h"

namespace {
// A project of the program's terrain with one point light, one ambient light and shadows on.
std::string LitProject(const TempFolder& folder, const std::string& file) {
  return folder.Write(file,
                      "\"m\",\"\\default.hmp\",\"\\blood ground.bmp\"\r\n"
                      "\"o\",\"\\models\\crate.vtr\",1000,200,1000,1,0,0\r\n"
                      "\"l\",1,6000,2400,9000,0,0,0,200,180,160\r\n"
                      "\"l\",0,0,0,0,0,0,0,30,30,30\r\n"
                      "\"s\",1\r\n"
                      "\"a\",\"Lit\"\r\n"
                      "\"c\",16000,3000,11850,.2,-1,.01,0\r\n");
}

void Type(QLineEdit* field, const QString& text) {
  field->setText(text);
  field->setModified(true);
}
}  // namespace

class LightsTest : public EditorTest {
 protected:
  FrmMain& StartLit() {
    project = LitProject(folder, "lit.qorv");
    FrmMain& w = Start(project);
    Find<QAction>("lightsAction")->trigger();
    return w;
  }
  Lighting Now() { return LightingOf(*scene().Landscape); }
  FrmLights& Window() { return window->Tools().Lights(); }
  QUndoStack& History() { return window->Document().History(); }

  // A left-button press, moves and release on the 3D view.
  void LeftDrag(const std::vector<QPointF>& path) {
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, path.front());
    for (const QPointF& at : path) Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, at);
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, path.back());
  }
  // The point light placed by a release at `at`: the ground there, PlacementHeight above it.
  D3DVECTOR PlacedAt(QPointF at) {
    const std::optional<D3DVECTOR> ground =
        GroundAtPixel(scene(), at.x(), at.y(), window->View()->width(), window->View()->height());
    EXPECT_TRUE(ground);
    return {ground->x, ground->y + Window().PlacementHeight(), ground->z};
  }

  std::string project;
};

TEST_F(LightsTest, EditLightsOpensTheWindowBesideTheMainWindow) {
  FrmMain& w = StartLit();
  const QList<QAction*> edit = Find<QMenu>("editMenu")->actions();
  ASSERT_GE(edit.indexOf(Find<QAction>("lightsAction")), 1);
  EXPECT_EQ(edit[edit.indexOf(Find<QAction>("lightsAction")) - 1], Find<QAction>("deleteAction"));
  EXPECT_EQ(Find<QAction>("lightsAction")->text(), "&Lights...");

  FrmLights& lights = Window();
  EXPECT_TRUE(lights.isVisible());
  EXPECT_EQ(lights.parentWidget(), &w);
  EXPECT_GE(lights.x(), w.frameGeometry().right() - lights.width());
  // It shows the project's lights, and another project's once that is open.
  EXPECT_EQ(lights.LightList()->count(), 2);
  EXPECT_TRUE(lights.Shadows()->isChecked());
  // The editor's undo shortcut works in it.
  lights.AddAmbient_Click();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&lights));
  QTest::keyClick(lights.LightList(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(lights.LightList()->count(), 2);
  EXPECT_EQ(w.Document().History().index(), 0);
  dialogs.AnswerOpenFile(WriteProject("dark.qorv", "Dark"));
  Find<QAction>("openAction")->trigger();
  window->Document().WaitForWork();
  EXPECT_EQ(lights.LightList()->count(), 0);
  EXPECT_FALSE(lights.Shadows()->isChecked());
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(LightsTest, EveryChangeIsOneStepThatUndoesAndRedoesExactly) {
  StartLit();
  FrmLights& lights = Window();
  // Saved once by the editor itself, so that the bytes compared are the writer's.
  Find<QAction>("saveAction")->trigger();
  const std::string saved = ReadWholeFile(project);
  Step();

  const std::pair<const char*, std::function<void()>> changes[] = {
      {"Add Light", [&] { lights.AddPoint_Click(); }},
      {"Change Light",
       [&] {
         Type(lights.Coordinate(1), "3500");
         lights.Coordinate_Edited(1);
       }},
      {"Change Light",
       [&] {
         Type(lights.Intensity(), "0.5");
         lights.Intensity_Edited();
       }},
      {"Move Light",
       [&] {
         LeftDrag({{150, 200}, {170, 210}, {200, 220}});
       }},
      {"Use Shadows", [&] { lights.Shadows()->click(); }},
      {"Add Light", [&] { lights.AddDirectional_Click(); }},
      {"Remove Light",
       [&] {
         lights.ChooseLight(0);
         lights.Remove_Click();
       }},
  };
  std::vector<Lighting> states{Now()};
  for (const auto& [text, change] : changes) {
    change();
    ASSERT_EQ(History().count(), static_cast<int>(states.size())) << text;
    EXPECT_EQ(History().undoText(), text);
    EXPECT_NE(Now(), states.back()) << text;
    states.push_back(Now());
  }
  EXPECT_EQ(states[4].lights[2].Position.y, PlacedAt({200, 220}).y);

  for (std::size_t i = states.size() - 1; i > 0; --i) {
    Find<QAction>("undoAction")->trigger();
    EXPECT_EQ(Now(), states[i - 1]) << "after undoing " << changes[i - 1].first;
    EXPECT_EQ(lights.LightList()->count(), static_cast<int>(states[i - 1].lights.size()));
  }
  Find<QAction>("saveAction")->trigger();
  EXPECT_EQ(ReadWholeFile(project), saved);
  for (std::size_t i = 1; i < states.size(); ++i) {
    Find<QAction>("redoAction")->trigger();
    EXPECT_EQ(Now(), states[i]) << "after redoing " << changes[i - 1].first;
  }
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(LightsTest, ALeftDragInTheViewMovesTheChosenPointLightAsOneStep) {
  StartLit();
  FrmLights& lights = Window();
  Step();
  const Lighting before = Now();

  // An ambient light chosen: the left button does nothing to the lights.
  lights.ChooseLight(1);
  LeftDrag({{150, 200}, {200, 220}});
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(History().count(), 0);

  // The point light follows the mouse while the button is down; the release makes one step.
  lights.ChooseLight(0);
  Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {150, 200});
  EXPECT_EQ(Now().lights[0].Position, PlacedAt({150, 200}));
  Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {200, 220});
  EXPECT_EQ(Now().lights[0].Position, PlacedAt({200, 220}));
  EXPECT_NEAR(lights.Coordinate(0)->text().toFloat(), PlacedAt({200, 220}).x, 0.01);
  EXPECT_EQ(History().count(), 0);
  Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {200, 220});
  ASSERT_EQ(History().count(), 1);
  EXPECT_EQ(History().undoText(), "Move Light");
  const Lighting moved = Now();
  EXPECT_EQ(moved.lights[1], before.lights[1]);
  EXPECT_EQ(moved.useShadows, before.useShadows);

  // Undo in the middle of a drag ends the drag first, then undoes it; the rest of the drag
  // moves nothing.
  Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {120, 180});
  Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {130, 190});
  Find<QAction>("undoAction")->trigger();
  EXPECT_EQ(Now(), moved);
  Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {250, 250});
  Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {250, 250});
  EXPECT_EQ(Now(), moved);
  EXPECT_EQ(History().count(), 2);
  EXPECT_EQ(History().index(), 1);

  // With the window closed the left button places nothing.
  lights.hide();
  LeftDrag({{150, 200}, {250, 250}});
  EXPECT_EQ(Now(), moved);
  Find<QAction>("undoAction")->trigger();
  EXPECT_EQ(Now(), before);
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(LightsTest, DraggingALightPastARidgeLightsTheGroundItShadedInTheView) {
  // Level ground with a wall 3060 high across it at X = 12000; a point light on the far side of
  // the wall, the camera looking down on the ground in its shadow.
  QImage ridge(81, 81, QImage::Format_RGB32);
  for (int y = 0; y < 81; ++y) {
    for (int x = 0; x < 81; ++x) ridge.setPixel(x, y, qRgb(y == 40 ? 255 : 0, 77, 201));
  }
  ASSERT_TRUE(ridge.save(QString::fromStdString(folder.File("ridge.hmp")), "BMP"));
  project = folder.Write("ridge.qorv", "\"m\",\"" + StoredPathFor(folder.File("ridge.hmp")) +
                                           "\",\"\\blood ground.bmp\"\r\n"
                                           "\"l\",1,6000,1000,11850,0,0,0,200,200,200\r\n"
                                           "\"s\",1\r\n"
                                           "\"a\",\"Ridge\"\r\n"
                                           "\"c\",16000,3000,11850,.2,-1,.01,80\r\n");
  FrmMain& w = Start(project, ViewDevice::OpenGL);
  if (!w.D3DDevice()) QORV_SKIP() << "no OpenGL 3.3 view";
  Find<QAction>("lightsAction")->trigger();
  Window().ChooseLight(0);
  Window().Height()->setText("1000");
  Window().Height_Edited();

  const QPoint centre = w.View()->rect().center();
  // The mean red of a small patch at the centre of the drawn view.
  auto brightness = [&] {
    Step();
    const QImage frame = Find<GameViewWidget>("glView")->device()->ReadPixels();
    const QPoint at(centre.x() * frame.width() / w.View()->width(),
                    centre.y() * frame.height() / w.View()->height());
    int sum = 0;
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) sum += qRed(frame.pixel(at + QPoint(dx, dy)));
    }
    return sum / 25;
  };
  const int shaded = brightness();

  // Press where the view shows ground farther back, drag a little, release: the light stands on
  // this side of the wall.
  LeftDrag({QPointF(centre.x(), 10), QPointF(centre.x() + 8, 14)});
  EXPECT_GT(Now().lights[0].Position.x, 13000);
  EXPECT_NEAR(Now().lights[0].Position.y, 1000, 1);
  const int lit = brightness();
  EXPECT_GT(lit, shaded + 30) << "shaded " << shaded << ", lit " << lit;

  Find<QAction>("undoAction")->trigger();
  EXPECT_NEAR(brightness(), shaded, 2);
  EXPECT_TRUE(dialogs.Messages().empty());
}
