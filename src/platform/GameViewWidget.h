// The 3D view: a widget that owns the drawing device for its own OpenGL context and shows each
// presented frame. The device draws into its back buffer; Present() copies that into the view's
// front picture and asks for a repaint; `framePresented` follows once the frame is on screen,
// so a main loop can draw the next one then.
//
// Where OpenGL 3.3 cannot be made, the view stays a black panel and says why (Qt cannot show
// a window holding an OpenGL widget without OpenGL, so the GL part is made only after a probe).
#pragma once

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>

class GLDevice;
class QOpenGLWidget;

class GameViewWidget : public QWidget {
  Q_OBJECT

 public:
  explicit GameViewWidget(QWidget* parent = nullptr);
  ~GameViewWidget() override;

  // The device, made when the view is first shown with a non-empty size (the back buffer is
  // width × width pixels). nullptr before that, and for good when OpenGL 3.3 cannot be made here
  // (then failed() is true and failureReason() says why). It lives as long as the widget.
  GLDevice* device() const { return device_.get(); }
  bool failed() const { return !failureReason_.isEmpty(); }
  const QString& failureReason() const { return failureReason_; }
  // The picture the view shows now.
  QImage grabFrame();

 signals:
  void deviceReady();
  // Also sent (queued) when the probe at construction already failed.
  void deviceFailed(const QString& reason);
  // A presented frame has reached the screen (or the view is hidden and will not show it).
  void framePresented();

 private:
  class Surface;
  friend class Surface;

  void InitializeGL();
  void PaintGL();
  void AfterSurfaceShown();
  void OnPresent();
  void OnFrameSwapped();
  void Fail(const QString& reason);
  void ReleaseGL();

  Surface* surface_ = nullptr;
  std::unique_ptr<GLDevice> device_;
  QString failureReason_;
  // The last presented frame, kept apart from the back buffer the engine draws the next one in.
  unsigned frontFbo_ = 0, frontColor_ = 0;
  int frontSize_ = 0;
  bool presentPending_ = false, presentPainted_ = false;
  // A hidden or minimised view never swaps; the loop still needs its signal.
  QTimer swapFallback_;
};
