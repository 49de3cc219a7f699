/*
 * Drives the main window's 3D view with real Qt key and mouse events and checks the camera state
 * held by the current scene. Frames advance only when a test calls Step. Flying needs the middle
 * button held and a speed slider above zero. Dragging with the middle button turns the view. The
 * sliders set zoom and speed, and the labels echo the mouse and the camera.
 */
#include <QLabel>
#include <QSlider>
#include <QToolButton>

#include "EditorFixture.h"

// Flying with the real key and mouse events of the window.
TEST_F(EditorTest, KeysFlyOnlyWithTheMiddleButtonAndAfterTheSpeedSlider) {
  FrmMain& w = Start();
  const D3DVECTOR start = camera().CamPos;
  QTest::keyPress(w.GameView, Qt::Key_W);
  Step();
  // W is held, but AllowMovement is still false.
  EXPECT_EQ(camera().CamPos, start);  // no middle button

  Mouse(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, {100, 100});
  EXPECT_TRUE(w.AllowMovement);
  Step();
  // Movement is now allowed, yet a speed of 0 leaves the position exactly where it was.
  EXPECT_EQ(camera().CamPos, start);  // the speed slider was never touched: CamSpeed 0
  EXPECT_EQ(camera().CamSpeed, 0);

  w.Slider2->setValue(40);
  Step();
  EXPECT_NE(camera().CamPos, start);
  // W moves the camera over the ground only: x or z change and the height stays.
  EXPECT_EQ(camera().CamPos.y, start.y);

  QTest::keyRelease(w.GameView, Qt::Key_W);
  Mouse(QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, {100, 100});
  EXPECT_FALSE(w.AllowMovement);
}

TEST_F(EditorTest, HeldLeftShiftRunsTheSpeedSliderUpAndWraps) {
  FrmMain& w = Start();
  Mouse(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, {10, 10});
  QTest::keyPress(w.GameView, Qt::Key_Shift);
  for (int frame = 0; frame < 47; ++frame) Step();
  // From the untouched slider, 47 frames of Shift bring the slider to 970.
  EXPECT_EQ(w.Slider2->value(), 970);
  Step();
  // The 48th frame wraps the slider to 1. Speed is the slider value over 1000, so 1 gives 0.001,
  // as 100 gives 0.1 further down.
  EXPECT_EQ(w.Slider2->value(), 1);
  EXPECT_DOUBLE_EQ(camera().CamSpeed, 0.001);
  QTest::keyRelease(w.GameView, Qt::Key_Shift);
}

TEST_F(EditorTest, KeysAreForgottenWhenTheApplicationLosesTheFocus) {
  FrmMain& w = Start();
  QTest::keyPress(w.GameView, Qt::Key_W);
  // Read() is indexed by DirectInput key codes, so a Qt key press shows up under DIK_W.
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
  // Moving 20 pixels right from the press point turns the heading towards +x.
  EXPECT_GT(camera().CamDir.x, 0);
  EXPECT_EQ(w.LastXz, 120);
  for (int i = 0; i < 20; ++i)
    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, {120, 100 + 60.0 * i});
  // The mouse goes 1140 pixels down in 60-pixel moves, yet CamDir.y is expected to stay at or
  // above -0.9.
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
  Mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {12, 34});
  EXPECT_EQ(w.Label3->text(), " 12,  34");
  EXPECT_EQ(w.directionaaa->text(), " .5,  0, -1");
  // The shown height is CamPos.y plus ViewHeight: 50 + 80 = 130.
  EXPECT_EQ(w.Label4->text(), " 100,  130,  200");
  EXPECT_EQ(w.Label7->text(), "0");  // the recording device shows nothing: black
}

TEST_F(EditorTest, SlidersDriveZoomAndSpeed) {
  FrmMain& w = Start();
  EXPECT_EQ(camera().CamZoom, 0);  // the start positions set nothing
  w.Slider1->setValue(2500);
  // Zoom is minus a tenth of the slider value: 2500 gives -250.
  EXPECT_EQ(camera().CamZoom, -250);
  w.Slider2->setValue(100);
  EXPECT_DOUBLE_EQ(camera().CamSpeed, 0.1);
  EXPECT_EQ(w.Slider1->toolTip(), "Camera Zoom (Out)");
  EXPECT_EQ(w.Slider2->toolTip(), "Camera Speed ");
}

TEST_F(EditorTest, SpaceFliesUpInsteadOfPressingTheButtonClickedLast) {
  FrmMain& w = Start();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.Slider2->setValue(40);
  QTest::mouseClick(w.Command8, Qt::LeftButton);
  QTest::mouseClick(w.Command8, Qt::LeftButton);
  // After two clicks the button reads Stop. The end of the test checks that Space did not click it
  // again.
  ASSERT_EQ(w.Command8->text(), "Stop");
  w.Command8->setFocus();

  QTest::mousePress(w.GameView, Qt::MiddleButton, Qt::NoModifier, {100, 100});
  QTest::keyPress(QApplication::focusWidget(), Qt::Key_Space);
  Step();
  Step();
  QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Space);
  QTest::mouseRelease(w.GameView, Qt::MiddleButton, Qt::NoModifier, {100, 100});
  EXPECT_EQ(w.Command8->text(), "Stop");
  // Space goes to the focused button but raises the view instead: each of the two steps adds 2.0
  // to the height of 80.
  EXPECT_FLOAT_EQ(camera().ViewHeight, 80 + 2 * 2.0f);
}
