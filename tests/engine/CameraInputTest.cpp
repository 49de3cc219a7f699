/*
 * Tests the camera's input code without a window. PollInput reads a key-state array once per frame
 * and, through a CameraInputHost, asks whether movement is allowed, reads and sets the speed
 * slider, and reports Escape. It leaves MoveForward, MoveSide and ViewHeight in CameraState, and
 * MoveCamera then turns those into a change of position. MouseLook turns CamDir, the two slider
 * handlers set CamZoom and CamSpeed, and KeyboardState turns Qt key events into the same scan-code
 * array.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <vector>

#include "engine/CameraInput.h"
#include "platform/KeyboardState.h"
#include "support/TestSupport.h"

namespace {
// The window side of the poll: the speed slider drives CamSpeed as the real one does.
class FakeCameraInputHost : public CameraInputHost {
 public:
  // Holds a reference so slider changes reach the camera's CamSpeed; the camera must outlive the
  // host.
  explicit FakeCameraInputHost(CameraState& camera) : camera_(camera) {}
  bool MovementAllowed() const override { return allow; }
  int SpeedSliderValue() const override { return slider; }
  // Goes through SpeedSliderChanged, so each slider step the poll makes changes CamSpeed too.
  void SetSpeedSliderValue(int value) override {
    slider = value;
    SpeedSliderChanged(camera_, value);
  }
  void EscapePressed() override { ++escapes; }

  // allow gates movement, slider starts at 30 without touching CamSpeed, and escapes counts Escape
  // reports.
  bool allow = true;
  int slider = 30;
  int escapes = 0;

 private:
  CameraState& camera_;
};

KeyState Keys(std::initializer_list<int> down) {
  KeyState keys{};
  // 0x80 is the down flag the poll reads; every other key stays 0.
  for (int code : down) keys[code] = 0x80;
  return keys;
}

// Every key the poll acts on.
const int AllKeys[] = {DIK_W,      DIK_S, DIK_A,     DIK_D, DIK_LCONTROL,
                       DIK_LSHIFT, DIK_F, DIK_SPACE, DIK_R, DIK_ESCAPE};
}  // namespace

TEST(CameraInput, KeysDoNothingWithoutTheMiddleButton) {
  CameraState camera;
  FakeCameraInputHost host(camera);
  host.allow = false;
  host.SetSpeedSliderValue(30);
  // Leftover movement set beforehand must be cleared by the poll.
  camera.MoveForward = 3;
  camera.MoveSide = 4;
  KeyState keys{};
  for (int code : AllKeys) keys[code] = 0x80;

  PollInput(keys, camera, host);
  EXPECT_EQ(camera.MoveForward, 0);
  EXPECT_EQ(camera.MoveSide, 0);
  // 80 is the starting ViewHeight.
  EXPECT_EQ(camera.ViewHeight, 80);
  EXPECT_EQ(host.slider, 30);
  EXPECT_EQ(host.escapes, 0);
}

TEST(CameraInput, EachKeyActsInItsRow) {
  struct Case {
    int key;
    float forward, side, viewHeight;
  };
  // CamSpeed 0.03: the speed slider at its start position.
  const Case cases[] = {
      {DIK_W, 0.03f, 0, 80},       {DIK_S, -0.03f, 0, 80}, {DIK_A, 0, -0.03f, 80},   {DIK_D, 0, 0.03f, 80},
      {DIK_LCONTROL, 0, 0, 78.5f}, {DIK_F, 0, 0, 78.5f},   {DIK_SPACE, 0, 0, 81.5f}, {DIK_R, 0, 0, 81.5f},
  };
  // Each case starts from a fresh camera with the slider set to 30, so CamSpeed is 0.03; moves are
  // ±CamSpeed and height changes are ±1.5 from 80.
  for (const auto& c : cases) {
    CameraState camera;
    FakeCameraInputHost host(camera);
    host.SetSpeedSliderValue(30);
    PollInput(Keys({c.key}), camera, host);
    EXPECT_FLOAT_EQ(camera.MoveForward, c.forward) << c.key;
    EXPECT_FLOAT_EQ(camera.MoveSide, c.side) << c.key;
    EXPECT_FLOAT_EQ(camera.ViewHeight, c.viewHeight) << c.key;
    EXPECT_EQ(host.escapes, 0);
  }
}

TEST(CameraInput, BeforeTheSpeedSliderIsTouchedNothingMoves) {
  CameraState camera;  // CamSpeed 0
  FakeCameraInputHost host(camera);
  const D3DVECTOR start = camera.CamPos;
  // The host's slider reads 30 but was never set through SetSpeedSliderValue, so CamSpeed stays 0.
  PollInput(Keys({DIK_W, DIK_D, DIK_SPACE, DIK_LCONTROL}), camera, host);
  MoveCamera(camera, camera.MoveForward, camera.MoveSide);
  EXPECT_EQ(camera.CamPos, start);
  // Height keys do nothing at speed 0 either, so the height step scales with CamSpeed: 0.03 gives
  // 1.5.
  EXPECT_EQ(camera.ViewHeight, 80);
}

TEST(CameraInput, ForwardAndSidewaysTogetherMoveOnlySideways) {
  CameraState camera;
  camera.CamPos = {100, 50, 200};
  camera.CamDir = {0.6f, 0, -0.8f};
  FakeCameraInputHost host(camera);
  host.SetSpeedSliderValue(30);
  // W and D are both down; the forward part is dropped.
  PollInput(Keys({DIK_W, DIK_D}), camera, host);
  MoveCamera(camera, camera.MoveForward, camera.MoveSide);
  // 1.5 units to the right of the view: (dir.z, -dir.x) × 1.5.
  EXPECT_FLOAT_EQ(camera.CamPos.x, 100 - 0.8f * 1.5f);
  // A sideways move never changes y.
  EXPECT_FLOAT_EQ(camera.CamPos.y, 50);
  EXPECT_FLOAT_EQ(camera.CamPos.z, 200 - 0.6f * 1.5f);
}

TEST(CameraInput, ForwardMoveIsHorizontalAndSlowerWhenLookingDown) {
  CameraState camera;
  camera.CamPos = {0, 10, 0};
  // Looking 45 degrees down.
  camera.CamDir = VecNormalize({0, -1, 1});
  // A 0.03 move is 1.5 units, of which only the horizontal part, 1.5 × sqrt(0.5), is applied; y
  // stays 10.
  MoveCamera(camera, 0.03f, 0);
  EXPECT_FLOAT_EQ(camera.CamPos.x, 0);
  EXPECT_FLOAT_EQ(camera.CamPos.y, 10);
  EXPECT_NEAR(camera.CamPos.z, 1.5 * std::sqrt(0.5), 1e-5);
}

TEST(CameraInput, LeftShiftClimbsTwentyStepsAFrameAndWraps) {
  CameraState camera;
  FakeCameraInputHost host(camera);
  host.SetSpeedSliderValue(30);
  std::vector<int> seen;
  // 48 frames with left Shift held; each frame adds 20 to the slider, from 30 to 50 on the first.
  for (int frame = 0; frame < 48; ++frame) {
    PollInput(Keys({DIK_LSHIFT}), camera, host);
    seen.push_back(host.slider);
  }
  // Frame 46 reaches 970; the next step, to 990, gives 1 instead, so CamSpeed falls to 0.001.
  for (int i = 0; i < 47; ++i) EXPECT_EQ(seen[i], 50 + 20 * i);
  EXPECT_EQ(seen[46], 970);
  EXPECT_EQ(seen[47], 1);
  EXPECT_DOUBLE_EQ(camera.CamSpeed, 0.001);

  host.SetSpeedSliderValue(980);
  // From 980, a step would give 1000, and the slider stays at 980.
  PollInput(Keys({DIK_LSHIFT}), camera, host);
  EXPECT_EQ(host.slider, 980);
}

TEST(CameraInput, EscapeAsksThePause) {
  CameraState camera;
  FakeCameraInputHost host(camera);
  PollInput(Keys({DIK_ESCAPE}), camera, host);
  EXPECT_EQ(host.escapes, 1);
}

TEST(CameraInput, MouseLookTurnsRightAndDownAndNeverPassesPointNine) {
  CameraState camera;
  camera.CamDir = {0, 0, 1};
  MouseLook(camera, 0.1f, 0);
  EXPECT_GT(camera.CamDir.x, 0);  // moving the mouse right turns the view right
  EXPECT_NEAR(camera.CamDir.x, std::sin(std::sin(0.1)), 1e-6);

  camera.CamDir = {0, 0, 1};
  MouseLook(camera, 0, 0.1f);
  EXPECT_LT(camera.CamDir.y, 0);  // moving it down tilts the view down

  // Large pitch steps both ways: |y| stays at most 0.9 and the direction stays unit length.
  for (float pitch : {5.0f, -5.0f}) {
    camera.CamDir = {0.6f, 0, -0.8f};
    for (int i = 0; i < 50; ++i) {
      MouseLook(camera, 0.3f, pitch);
      EXPECT_LE(std::fabs(camera.CamDir.y), 0.9f);
      EXPECT_NEAR(VecDot(camera.CamDir, camera.CamDir), 1, 1e-5);
    }
  }
}

TEST(CameraInput, SlidersSetZoomAndSpeed) {
  CameraState camera;
  ZoomSliderChanged(camera, 1000);
  // Zoom is minus a tenth of the slider (1000 gives -100, 3 gives -0.3); speed is a thousandth of
  // it (30 gives 0.03).
  EXPECT_EQ(camera.CamZoom, -100);
  ZoomSliderChanged(camera, 3);
  EXPECT_FLOAT_EQ(camera.CamZoom, -0.3f);
  SpeedSliderChanged(camera, 30);
  EXPECT_DOUBLE_EQ(camera.CamSpeed, 0.03);
}

TEST(KeyboardState, QtKeysMapToTheirScanCodes) {
  // Keys outside the camera's set map as well: 1 to 2 and M to 50; F5 yields 0.
  const std::pair<int, int> cases[] = {
      {Qt::Key_W, DIK_W},
      {Qt::Key_S, DIK_S},
      {Qt::Key_A, DIK_A},
      {Qt::Key_D, DIK_D},
      {Qt::Key_Control, DIK_LCONTROL},
      {Qt::Key_Shift, DIK_LSHIFT},
      {Qt::Key_F, DIK_F},
      {Qt::Key_Space, DIK_SPACE},
      {Qt::Key_R, DIK_R},
      {Qt::Key_Escape, DIK_ESCAPE},
      {Qt::Key_1, 2},
      {Qt::Key_M, 50},
      {Qt::Key_F5, 0},
  };
  for (auto [qt, code] : cases) EXPECT_EQ(KeyboardState::KeyCodeOfQtKey(qt), code) << qt;
}

TEST(KeyboardState, FollowsTheApplicationsKeyEvents) {
  // Needs a QApplication so that a widget can be shown; otherwise the test is skipped.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) QORV_SKIP() << "needs a display";
  // Created before the key presses, so it sees them as the application delivers them.
  KeyboardState keyboard;
  QWidget widget;
  widget.show();

  QTest::keyPress(&widget, Qt::Key_W);
  QTest::keyPress(&widget, Qt::Key_Shift);
  EXPECT_TRUE(keyboard.Read()[DIK_W]);
  EXPECT_TRUE(keyboard.Read()[DIK_LSHIFT]);

  // An auto-repeated release leaves the key held.
  QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_W, Qt::NoModifier, QString(), true);
  // The event goes straight to the widget; the last constructor argument marks it as
  // auto-repeated.
  QCoreApplication::sendEvent(&widget, &repeat);
  EXPECT_TRUE(keyboard.Read()[DIK_W]);

  QTest::keyRelease(&widget, Qt::Key_W);
  EXPECT_FALSE(keyboard.Read()[DIK_W]);
  EXPECT_TRUE(keyboard.Read()[DIK_LSHIFT]);
  // Clear drops every held key, here Shift, which was never released.
  keyboard.Clear();
  EXPECT_FALSE(keyboard.Read()[DIK_LSHIFT]);
}
