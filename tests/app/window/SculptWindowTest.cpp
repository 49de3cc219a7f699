// The Sculpt window in the editor: Edit > Sculpt Terrain... (B) opens it and turns the Lights
// window's placing off, the left button sculpts while it is open, the brush keys, and the ring
// the OpenGL view draws on the ground under the cursor.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QUndoStack>

#include "MainWindowFixture.h"
#include "app/tools/SculptTool.h"
#include "brushes/ui/FrmSculpt.h"
#include "platform/GLDevice.h"
#include "platform/GameViewWidget.h"
#include "platform/ProgramFolder.h"
#include "terrain/ui/FrmLights.h"

class SculptWindowTest : public EditorTest {
 protected:
  // A project on a flat heightmap of its own, the camera looking down on it.
  FrmMain& StartFlat(ViewDevice device = ViewDevice::Recording) {
    QImage flat(81, 81, QImage::Format_RGB32);
    flat.fill(qRgb(40, 0, 0));
    EXPECT_TRUE(flat.save(QString::fromStdString(folder.File("flat.hmp")), "BMP"));
    const std::string project =
        folder.Write("flat.qorv", "\"m\",\"" + StoredPathFor(folder.File("flat.hmp")) +
                                      "\",\"\\blood ground.bmp\"\r\n\"a\",\"Flat\"\r\n"
                                      "\"c\",16000,3000,11850,.2,-1,.01,80\r\n");
    FrmMain& w = Start(project, device);
    Step();
    return w;
  }
  QAction* SculptAction() { return Find<QAction>("sculptAction"); }
  FrmSculpt& Sculpt() { return window->Tools().Sculpt(); }
  QUndoStack& History() { return window->Document().History(); }
  // Presses the brush key `key` as the window system would find its shortcut; false when the
  // key is not taken now.
  bool PressKey(char key) {
    for (QShortcut* shortcut : window->findChildren<QShortcut*>()) {
      if (shortcut->key() != QKeySequence(QString(key))) continue;
      if (!shortcut->isEnabled()) return false;
      emit shortcut->activated();
      return true;
    }
    return false;
  }
  void LeftDrag(const std::vector<QPointF>& path) {
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, path.front());
    for (const QPointF& at : path) Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, at);
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, path.back());
  }
};

TEST_F(SculptWindowTest, EditSculptTerrainOpensTheToolAndTheLightsWindowTakesTheButtonBack) {
  FrmMain& w = StartFlat();
  QAction* sculpt = SculptAction();
  ASSERT_TRUE(sculpt);
  EXPECT_EQ(sculpt->text(), "&Sculpt Terrain...");
  EXPECT_EQ(sculpt->shortcut(), QKeySequence(Qt::Key_B));
  EXPECT_TRUE(Find<QMenu>("editMenu")->actions().contains(sculpt));

  sculpt->trigger();
  EXPECT_TRUE(Sculpt().isVisible());
  EXPECT_TRUE(w.ViewTools().Sculpt().On());
  Find<QAction>("lightsAction")->trigger();
  EXPECT_FALSE(Sculpt().isVisible());
  EXPECT_FALSE(w.ViewTools().Sculpt().On());
  sculpt->trigger();
  EXPECT_FALSE(w.Tools().Lights().isVisible());
  EXPECT_TRUE(w.ViewTools().Sculpt().On());
}

TEST_F(SculptWindowTest, TheLeftButtonSculptsWhileTheWindowIsOpenAndTheKeysSetTheBrush) {
  FrmMain& w = StartFlat();
  const std::string original = ReadWholeFile(folder.File("flat.hmp"));
  LeftDrag({{150, 200}, {200, 220}});  // the tool is off
  EXPECT_EQ(History().count(), 0);

  SculptAction()->trigger();
  GroundBrush& brush = w.ViewTools().Sculpt().Brush();
  brush.radius = 5;
  brush.strength = 50;
  EXPECT_TRUE(PressKey(']'));
  EXPECT_TRUE(PressKey('-'));
  EXPECT_EQ(brush.radius, 6);
  EXPECT_EQ(brush.strength, 45);
  EXPECT_EQ(Sculpt().Size()->text(), "6");

  LeftDrag({{150, 200}, {170, 205}, {200, 220}});
  ASSERT_EQ(History().count(), 1);
  EXPECT_EQ(History().undoText(), "Sculpt Terrain");
  const QImage sculpted = w.Document().Heightmap();
  EXPECT_EQ(ReadWholeFile(folder.File("flat.hmp")), original);  // written by Save only
  Find<QAction>("undoAction")->trigger();
  EXPECT_NE(w.Document().Heightmap(), sculpted);
  Find<QAction>("redoAction")->trigger();
  EXPECT_EQ(w.Document().Heightmap(), sculpted);
  EXPECT_EQ(ReadWholeFile(folder.File("flat.hmp")), original);

  Sculpt().hide();
  EXPECT_FALSE(PressKey(']'));
  LeftDrag({{150, 200}, {200, 220}});
  EXPECT_EQ(History().count(), 1);
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(SculptWindowTest, TheRingIsDrawnOnTheGroundUnderTheCursorAndOnlyWhileTheToolIsOn) {
  FrmMain& w = StartFlat(ViewDevice::OpenGL);
  if (!w.D3DDevice()) QORV_SKIP() << "no OpenGL 3.3 view";
  const QPoint cursor = w.View()->rect().center();
  auto frame = [&] {
    Step();
    return Find<GameViewWidget>("glView")->device()->ReadPixels();
  };
  const QImage plain = frame();

  SculptAction()->trigger();
  w.ViewTools().Sculpt().Brush().radius = 4;
  Mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, cursor);
  const QImage ringed = frame();
  ASSERT_EQ(ringed.size(), plain.size());
  // The ring's pixels lie around the cursor on every side, and not under it.
  int left = 0, right = 0, above = 0, below = 0;
  const QPoint at(cursor.x() * plain.width() / w.View()->width(),
                  cursor.y() * plain.height() / w.View()->height());
  for (int y = 0; y < plain.height(); ++y) {
    for (int x = 0; x < plain.width(); ++x) {
      if (plain.pixel(x, y) == ringed.pixel(x, y)) continue;
      left += x<at.x() - 5, right += x> at.x() + 5, above += y<at.y() - 5, below += y> at.y() + 5;
    }
  }
  EXPECT_GT(left, 20);
  EXPECT_GT(right, 20);
  EXPECT_GT(above, 20);
  EXPECT_GT(below, 20);
  EXPECT_EQ(ringed.pixel(at), plain.pixel(at));

  Sculpt().hide();
  Mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, cursor);
  EXPECT_EQ(frame(), plain);
}
