// The 3D view widget: black before the first frame, shows what was presented, says when it is
// on screen. Skipped without a display or OpenGL 3.3.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <vector>

#include "platform/GLDevice.h"
#include "platform/GameViewWidget.h"
#include "support/TestSupport.h"

namespace {

void DrawLeftHalfRed(GLDevice& device) {
  const uint32_t red = 0x00FF0000;
  const std::vector<LitVertex> quad = {{-1, -1, 0.5f, red}, {-1, 1, 0.5f, red}, {0, 1, 0.5f, red},
                                       {-1, -1, 0.5f, red}, {0, 1, 0.5f, red},  {0, -1, 0.5f, red}};
  const auto bytes = static_cast<uint32_t>(quad.size() * sizeof(LitVertex));
  auto buffer = device.CreateVertexBuffer(bytes, 0, D3DFVF_LITVERTEX, D3DPOOL_DEFAULT);
  device.WriteVertexBuffer(*buffer, 0, bytes, quad.data());
  device.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
  device.BeginScene();
  device.SetStreamSource(0, buffer.get(), sizeof(LitVertex));
  device.SetTexture(0, nullptr);
  device.DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2);
  device.EndScene();
}

TEST(GameViewWidget, ShowsBlackThenThePresentedFrameAndSignalsItsSwap) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) QORV_SKIP() << "no display";
  GameViewWidget view;
  QSignalSpy ready(&view, &GameViewWidget::deviceReady);
  view.resize(120, 120);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  if (view.failed()) QORV_SKIP() << view.failureReason().toStdString();
  GLDevice* device = view.device();
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(ready.count(), 1);
  EXPECT_EQ(device->PresentParameters().BackBufferWidth, 120u);
  EXPECT_EQ(device->PresentParameters().BackBufferHeight, 120u);

  const QImage before = view.grabFrame();
  for (auto [x, y] : {std::pair{5, 5}, {60, 60}, {115, 100}}) EXPECT_EQ(before.pixel(x, y), qRgb(0, 0, 0));

  // Another context being current must not send the view's drawing elsewhere.
  auto other = GLDevice::CreateOffscreen(16);
  DrawLeftHalfRed(*device);
  QSignalSpy presented(&view, &GameViewWidget::framePresented);
  device->Present();
  // What the engine draws after presenting belongs to the next frame.
  device->Clear(D3DCLEAR_TARGET, 0x000000FF, 1.0f, 0);
  ASSERT_TRUE(presented.wait(5000));
  EXPECT_EQ(presented.count(), 1);

  const QImage shown = view.grabFrame();
  EXPECT_EQ(shown.pixel(20, 60), qRgb(255, 0, 0));
  EXPECT_EQ(shown.pixel(100, 60), qRgb(0, 0, 0));
}

// The main window watches the view's mouse through an event filter on the view itself.
TEST(GameViewWidget, MouseEventsReachTheViewNotItsGLSurface) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) QORV_SKIP() << "no display";
  struct Counter : QObject {
    int presses = 0, moves = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::MouseButtonPress) ++presses;
      if (e->type() == QEvent::MouseMove) ++moves;
      return false;
    }
  } counter;
  GameViewWidget view;
  view.resize(80, 80);
  view.setMouseTracking(true);
  view.installEventFilter(&counter);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  QTest::mouseMove(view.windowHandle(), QPoint(30, 30));
  QTest::mouseMove(view.windowHandle(), QPoint(40, 40));
  QTest::mouseClick(view.windowHandle(), Qt::LeftButton, {}, QPoint(40, 40));
  EXPECT_EQ(counter.presses, 1);
  EXPECT_GE(counter.moves, 1);
}

}  // namespace
