/*
 * Checks the editor loop's running, paused and ended states through the window's buttons, the
 * Escape key and the Exit menu. Frames are counted by the Present calls recorded on the window's
 * device; Step advances the loop once, and a paused loop presents nothing.
 */
#include <QAction>
#include <QCursor>
#include <QPushButton>
#include <QToolButton>

#include "MainWindowFixture.h"
#include "platform/RecordingDevice.h"

namespace {
size_t Presents(FrmMain& w) {
  // The cast assumes the window was given a RecordingDevice; each drawn frame is one Present call.
  return static_cast<RecordingDevice*>(w.D3DDevice())->CallsOf(DeviceOp::Present).size();
}
}  // namespace

TEST_F(EditorTest, StopGoPausesAndResumesWithItsCaptions) {
  FrmMain& w = Start();
  Step();
  EXPECT_EQ(Presents(w), 1u);

  Find<QToolButton>("stopGoButton")->click();
  EXPECT_EQ(Find<QToolButton>("stopGoButton")->text(), "Go");
  Step();  // the loop pauses instead of drawing
  EXPECT_TRUE(w.Loop().Paused());
  Step();
  EXPECT_EQ(Presents(w), 1u);

  Find<QToolButton>("stopGoButton")->click();
  EXPECT_EQ(Find<QToolButton>("stopGoButton")->text(), "Stop");
  Step();
  EXPECT_TRUE(w.Loop().Running());
  EXPECT_EQ(Presents(w), 2u);
  EXPECT_FALSE(Find<QToolButton>("stopGoButton")->icon().isNull());
}

TEST_F(EditorTest, EscapePausesAndContinueResumes) {
  FrmMain& w = Start();
  Mouse(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, {50, 60});
  // Escape is read only while the middle button is held, so flying starts first.
  QTest::keyPress(w.View(), Qt::Key_Escape);
  Step();  // the frame that reads the key
  Step();
  EXPECT_TRUE(w.Loop().Paused());
  QTest::keyRelease(w.View(), Qt::Key_Escape);
  Mouse(QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, {50, 60});
  const size_t drawn = Presents(w);

  Find<QPushButton>("continueButton")->click();
  Step();
  EXPECT_TRUE(w.Loop().Running());
  // Continue resumes drawing: one more Present per frame.
  EXPECT_EQ(Presents(w), drawn + 1);
  EXPECT_EQ(Find<QToolButton>("stopGoButton")->text(), "STOP");  // only the button itself changes its caption

  // Continue while running changes nothing.
  Find<QPushButton>("continueButton")->click();
  Step();
  EXPECT_TRUE(w.Loop().Running());
  EXPECT_EQ(Presents(w), drawn + 2);
}

TEST_F(EditorTest, ContinuePutsTheCursorBackOnTheLastPressInTheView) {
  FrmMain& w = Start();
  const QPoint view = w.View()->mapToGlobal(QPoint(0, 0));
  Find<QPushButton>("continueButton")->click();
  // Before any press in the view the cursor goes to (300, 300) of the view; after a press it goes
  // to that press, rounded, so 120.25, 41.75 gives 120, 42.
  EXPECT_EQ(QCursor::pos(), view + QPoint(300, 300));

  Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {120.25, 41.75});
  Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {120.25, 41.75});
  Find<QPushButton>("continueButton")->click();
  EXPECT_EQ(QCursor::pos(), view + QPoint(120, 42));
}

TEST_F(EditorTest, ExitButtonReleasesTheDeviceAndEnds) {
  FrmMain& w = Start();
  Find<QPushButton>("exitButton")->click();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(w.D3DDevice(), nullptr);
  EXPECT_TRUE(w.Loop().Ended());
}

// Unlike the Exit button, the menu ends the loop but leaves the device in place.
TEST_F(EditorTest, ExitMenuEndsWithoutReleasingTheDevice) {
  FrmMain& w = Start();
  Find<QAction>("exitAction")->trigger();
  EXPECT_EQ(ends, 1);
  EXPECT_NE(w.D3DDevice(), nullptr);
  EXPECT_TRUE(w.Loop().Ended());
}

TEST_F(EditorTest, ClosingTheWindowReleasesTheDeviceAndEnds) {
  FrmMain& w = Start();
  Find<QToolButton>("stopGoButton")->click();
  Step();
  ASSERT_TRUE(w.Loop().Paused());
  w.close();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(w.D3DDevice(), nullptr);
}

TEST_F(EditorTest, ExitWhilePausedEndsOnce) {
  Start();
  Find<QToolButton>("stopGoButton")->click();
  Step();
  Find<QPushButton>("exitButton")->click();
  // A frame after exiting while paused must not end the program a second time.
  Step();
  EXPECT_EQ(ends, 1);
}
