/*
 * Drives the editor window with synthetic key, mouse and application-state events and checks the
 * camera. Keys move it only while the middle button is held and the speed slider is above zero.
 * Shift ramps the speed, a middle drag turns the view, and the read-out labels follow the mouse.
 * Step advances one frame, which is when the keyboard state is read. The later tests check that
 * flying takes the keyboard away from menus and shortcuts, and that every way of losing the button
 * or the focus ends it.
 */
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QToolButton>

#include "MainWindowFixture.h"

// Flying with the real key and mouse events of the window.
TEST_F(EditorTest, KeysFlyOnlyWithTheMiddleButtonAndAfterTheSpeedSlider) {
  FrmMain& w = Start();
  const D3DVECTOR start = camera().CamPos;
  QTest::keyPress(w.View(), Qt::Key_W);
  Step();
  EXPECT_EQ(camera().CamPos, start);  // no middle button

  Mouse(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, {100, 100});
  EXPECT_TRUE(w.AllowMovement);
  Step();
  EXPECT_EQ(camera().CamPos, start);  // the speed slider was never touched: CamSpeed 0
  EXPECT_EQ(camera().CamSpeed, 0);

  // At 40 the speed is 0.04 (a thousandth of the slider value), so one frame of W moves the camera
  // without changing its height.
  Find<QSlider>("speedSlider")->setValue(40);
  Step();
  EXPECT_NE(camera().CamPos, start);
  EXPECT_EQ(camera().CamPos.y, start.y);

  QTest::keyRelease(w.View(), Qt::Key_W);
  Mouse(QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, {100, 100});
  EXPECT_FALSE(w.AllowMovement);
}

TEST_F(EditorTest, HeldLeftShiftRunsTheSpeedSliderUpAndWraps) {
  FrmMain& w = Start();
  Mouse(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, {10, 10});
  QTest::keyPress(w.View(), Qt::Key_Shift);
  // 47 frames with Shift held bring the slider to 970; on the 48th it wraps back to 1 instead of
  // passing the top, giving CamSpeed 0.001.
  for (int frame = 0; frame < 47; ++frame) Step();
  EXPECT_EQ(Find<QSlider>("speedSlider")->value(), 970);
  Step();
  EXPECT_EQ(Find<QSlider>("speedSlider")->value(), 1);
  EXPECT_DOUBLE_EQ(camera().CamSpeed, 0.001);
  QTest::keyRelease(w.View(), Qt::Key_Shift);
}

TEST_F(EditorTest, KeysAreForgottenWhenTheApplicationLosesTheFocus) {
  FrmMain& w = Start();
  QTest::keyPress(w.View(), Qt::Key_W);
  // The press is stored under DIK_W in the window's keyboard state; losing the application focus
  // must clear it, since no release would ever arrive.
  ASSERT_TRUE(w.Keyboard().Read()[DIK_W]);
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  EXPECT_FALSE(w.Keyboard().Read()[DIK_W]);
}

TEST_F(EditorTest, MiddleDragTurnsTheViewAndReadOutsFollowTheMouse) {
  FrmMain& w = Start();
  camera().CamDir = {0, 0, 1};
  Mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {100, 100});
  Mouse(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, {100, 100});
  Mouse(QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, {120, 100});
  EXPECT_GT(camera().CamDir.x, 0);
  EXPECT_EQ(w.LastXz, 120);
  // Twenty more moves, 60 pixels apart downward (1140 pixels in all), must not tip the direction
  // below a y of -0.9.
  for (int i = 0; i < 20; ++i)
    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, {120, 100 + 60.0 * i});
  EXPECT_GE(camera().CamDir.y, -0.9f);

  // Left and middle together: no turn, but the last position follows.
  const D3DVECTOR dir = camera().CamDir;
  Mouse(QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton | Qt::LeftButton, {300, 50});
  EXPECT_EQ(camera().CamDir, dir);
  EXPECT_EQ(w.LastXz, 300);
  EXPECT_EQ(w.LastYz, 50);

  camera().CamPos = {100, 50, 200};
  camera().ViewHeight = 80;
  camera().CamDir = {.5f, 0, -1};
  // The labels refresh on a plain move: y is shown as CamPos.y plus ViewHeight (50 + 80 = 130),
  // and the leading zero of .5 is dropped.
  Mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {12, 34});
  EXPECT_EQ(Find<QLabel>("cursorLabel")->text(), " 12,  34");
  EXPECT_EQ(Find<QLabel>("cameraDirectionLabel")->text(), " .5,  0, -1");
  EXPECT_EQ(Find<QLabel>("cameraPositionLabel")->text(), " 100,  130,  200");
  EXPECT_EQ(Find<QLabel>("pixelColourLabel")->text(), "0");  // the recording device shows nothing: black
}

TEST_F(EditorTest, SlidersDriveZoomAndSpeed) {
  Start();
  EXPECT_EQ(camera().CamZoom, 0);  // the start positions set nothing
  // Zoom is minus a tenth of its slider (2500 gives -250), and speed is a thousandth of its slider
  // (100 gives 0.1).
  Find<QSlider>("zoomSlider")->setValue(2500);
  EXPECT_EQ(camera().CamZoom, -250);
  Find<QSlider>("speedSlider")->setValue(100);
  EXPECT_DOUBLE_EQ(camera().CamSpeed, 0.1);
  EXPECT_EQ(Find<QSlider>("zoomSlider")->toolTip(), "Camera Zoom (Out)");
  EXPECT_EQ(Find<QSlider>("speedSlider")->toolTip(), "Camera Speed ");
}

TEST_F(EditorTest, SpaceFliesUpInsteadOfPressingTheButtonClickedLast) {
  FrmMain& w = Start();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  Find<QSlider>("speedSlider")->setValue(40);
  // Two clicks leave the loop running and this button focused and clicked last, so a Space press
  // would normally click it.
  QTest::mouseClick(Find<QToolButton>("stopGoButton"), Qt::LeftButton);
  QTest::mouseClick(Find<QToolButton>("stopGoButton"), Qt::LeftButton);
  ASSERT_EQ(Find<QToolButton>("stopGoButton")->text(), "Stop");
  Find<QToolButton>("stopGoButton")->setFocus();

  QTest::mousePress(w.View(), Qt::MiddleButton, Qt::NoModifier, {100, 100});
  // Space goes to the focused button, yet with the middle button down on the view it must raise
  // the camera and leave the loop alone.
  QTest::keyPress(QApplication::focusWidget(), Qt::Key_Space);
  Step();
  Step();
  QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Space);
  QTest::mouseRelease(w.View(), Qt::MiddleButton, Qt::NoModifier, {100, 100});
  EXPECT_EQ(Find<QToolButton>("stopGoButton")->text(), "Stop");
  // Two frames from a view height of 80, each rising 2.0, give 84.
  EXPECT_FLOAT_EQ(camera().ViewHeight, 80 + 2 * 2.0f);
}

// While the middle button is held the keys fly the camera and nothing else: every camera key,
// alone or with Ctrl and Shift, reaches the camera and fires no menu entry, shortcut or tool key
// (Ctrl+D would duplicate, Ctrl+S save, Ctrl+Shift+S ask where to save). Released, they do again.
TEST_F(EditorTest, FlyingOwnsTheKeyboardUntilTheMiddleButtonComesUp) {
  const std::string valley = WriteProject("valley.qorv", "Valley");
  FrmMain& w = Start(valley);
  Find<QListWidget>("objectList")->setCurrentRow(0);
  Find<QPushButton>("moveXButton")->click();
  const std::string saved = ReadWholeFile(valley);
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.View()->setFocus();
  // Every action and shortcut of the window adds to fired, so any command reached by the keys
  // shows as a non-zero count.
  int fired = 0;
  for (QAction* action : w.findChildren<QAction*>())
    QObject::connect(action, &QAction::triggered, [&fired] { ++fired; });
  for (QShortcut* key : w.findChildren<QShortcut*>())
    QObject::connect(key, &QShortcut::activated, [&fired] { ++fired; });

  Mouse(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, {100, 100});
  const std::pair<Qt::Key, int> cameraKeys[] = {{Qt::Key_W, DIK_W},
                                                {Qt::Key_S, DIK_S},
                                                {Qt::Key_A, DIK_A},
                                                {Qt::Key_D, DIK_D},
                                                {Qt::Key_Control, DIK_LCONTROL},
                                                {Qt::Key_Shift, DIK_LSHIFT},
                                                {Qt::Key_F, DIK_F},
                                                {Qt::Key_Space, DIK_SPACE},
                                                {Qt::Key_R, DIK_R},
                                                {Qt::Key_Escape, DIK_ESCAPE}};
  const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ControlModifier, Qt::ShiftModifier,
                                             Qt::ControlModifier | Qt::ShiftModifier};
  // Ten keys, each alone and with Ctrl, Shift and both, make 40 presses; each must reach the
  // keyboard state and fire nothing.
  for (auto [key, code] : cameraKeys) {
    for (Qt::KeyboardModifiers held : modifiers) {
      SCOPED_TRACE(QKeySequence(key | held).toString().toStdString());
      QTest::keyPress(w.View(), key, held);
      EXPECT_TRUE(w.Keyboard().Read()[code]);
      QTest::keyRelease(w.View(), key, held);
      EXPECT_EQ(fired, 0);
    }
  }

  // Ctrl and D at once fly down and sideways; Ctrl and S down and back.
  Find<QSlider>("speedSlider")->setValue(40);
  const CameraState before = camera();
  QTest::keyPress(w.View(), Qt::Key_D, Qt::ControlModifier);
  QTest::keyPress(w.View(), Qt::Key_S, Qt::ControlModifier);
  Step();
  QTest::keyRelease(w.View(), Qt::Key_S, Qt::ControlModifier);
  QTest::keyRelease(w.View(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_NE(camera().CamPos.x, before.CamPos.x);
  EXPECT_LT(camera().ViewHeight, before.ViewHeight);
  EXPECT_EQ(fired, 0);
  // Two objects, an unchanged file and a document still modified show that neither duplicate nor
  // save ran; after the release, Ctrl+D duplicates again.
  EXPECT_EQ(scene().ObjectCount(), 2);
  EXPECT_TRUE(w.Document().IsModified());
  EXPECT_EQ(ReadWholeFile(valley), saved);

  Mouse(QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, {100, 100});
  QTest::keyClick(w.View(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(scene().ObjectCount(), 3);
}

// Flying ends cleanly when its keys or its button may go elsewhere: a dialog opens over the
// window, the program loses the focus, or the middle button's release was never seen.
TEST_F(EditorTest, FlyingEndsWhenADialogOpensTheFocusGoesOrTheReleaseIsLost) {
  FrmMain& w = Start();
  // Three endings: the WindowBlocked event a modal dialog brings, the application going inactive,
  // and a move with no buttons held, which means the middle release was missed.
  const std::function<void()> ends[] = {
      [&] {
        QEvent blocked(QEvent::WindowBlocked);
        QCoreApplication::sendEvent(&w, &blocked);
      },
      [] { emit qApp->applicationStateChanged(Qt::ApplicationInactive); },
      [&] {
        Mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {120, 100});
      },
  };
  for (const auto& end : ends) {
    Mouse(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, {100, 100});
    QTest::keyPress(w.View(), Qt::Key_W);
    ASSERT_TRUE(w.Keyboard().Captured());
    end();
    EXPECT_FALSE(w.AllowMovement);
    EXPECT_FALSE(w.Keyboard().Captured());
    // A release that arrives after the flight has ended must leave W clear.
    QTest::keyRelease(w.View(), Qt::Key_W);
    EXPECT_FALSE(w.Keyboard().Read()[DIK_W]);
  }
}
