#include "platform/GameViewWidget.h"

#include <QEvent>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <cmath>

#include "platform/GLDevice.h"

namespace {
// Long enough for a slow frame to reach the screen, short enough that a hidden view's loop
// keeps running.
constexpr int kSwapFallbackMs = 250;
}  // namespace

GameViewWidget::GameViewWidget(QWidget* parent) : QOpenGLWidget(parent) {
  setFormat(GLDevice::SurfaceFormat());
  swapFallback_.setSingleShot(true);
  swapFallback_.setInterval(kSwapFallbackMs);
  connect(&swapFallback_, &QTimer::timeout, this, [this] {
    if (!presentPending_ && !presentPainted_) return;
    presentPending_ = presentPainted_ = false;
    emit framePresented();
  });
  connect(this, &QOpenGLWidget::frameSwapped, this, &GameViewWidget::OnFrameSwapped);
}

GameViewWidget::~GameViewWidget() {
  if (!context()) return;
  // The context outlives this object's slots.
  disconnect(context(), nullptr, this, nullptr);
  makeCurrent();
  device_.reset();
  ReleaseGL();
  doneCurrent();
}

bool GameViewWidget::event(QEvent* e) {
  const bool result = QOpenGLWidget::event(e);
  // The widget makes its context when first shown; when that fails initializeGL never runs.
  if (e->type() == QEvent::Show && !device_ && !failed() && !size().isEmpty() && !isValid()) {
    Fail("no OpenGL context can be made for the 3D view");
  }
  return result;
}

void GameViewWidget::initializeGL() {
  // A second call means the context was made anew: the device stays bound to the old one and
  // reports that on its next call.
  if (device_ || failed()) return;
  std::string whyNot;
  const auto size = static_cast<uint32_t>(width());
  device_ = GLDevice::CreateOnContext(
      context(), [this] { makeCurrent(); }, size, &whyNot);
  if (!device_) {
    Fail(QString::fromStdString(whyNot));
    return;
  }
  auto* gl = context()->extraFunctions();
  frontSize_ = static_cast<int>(size);
  gl->glGenRenderbuffers(1, &frontColor_);
  gl->glBindRenderbuffer(GL_RENDERBUFFER, frontColor_);
  gl->glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, frontSize_, frontSize_);
  gl->glGenFramebuffers(1, &frontFbo_);
  gl->glBindFramebuffer(GL_FRAMEBUFFER, frontFbo_);
  gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, frontColor_);
  gl->glDisable(GL_SCISSOR_TEST);
  gl->glClearColor(0, 0, 0, 1);
  gl->glClear(GL_COLOR_BUFFER_BIT);
  gl->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
  device_->SetPresentHandler([this] { OnPresent(); });
  connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &GameViewWidget::ReleaseGL);
  emit deviceReady();
}

void GameViewWidget::paintGL() {
  auto* gl = context()->extraFunctions();
  gl->glDisable(GL_SCISSOR_TEST);
  if (!frontFbo_) {
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  const qreal ratio = devicePixelRatioF();
  gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, frontFbo_);
  gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, defaultFramebufferObject());
  // The whole back buffer is stretched over the view, as presenting to a window always did.
  gl->glBlitFramebuffer(0, 0, frontSize_, frontSize_, 0, 0, static_cast<GLint>(std::lround(width() * ratio)),
                        static_cast<GLint>(std::lround(height() * ratio)), GL_COLOR_BUFFER_BIT, GL_LINEAR);
  gl->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
  if (presentPending_) {
    presentPending_ = false;
    presentPainted_ = true;
  }
}

void GameViewWidget::OnPresent() {
  auto* gl = context()->extraFunctions();
  gl->glDisable(GL_SCISSOR_TEST);
  gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, device_->Framebuffer());
  gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frontFbo_);
  gl->glBlitFramebuffer(0, 0, frontSize_, frontSize_, 0, 0, frontSize_, frontSize_, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
  gl->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
  presentPending_ = true;
  swapFallback_.start();
  update();
}

void GameViewWidget::OnFrameSwapped() {
  // Repaints for other reasons swap too; only a presented frame is reported.
  if (!presentPainted_) return;
  presentPainted_ = false;
  swapFallback_.stop();
  emit framePresented();
}

void GameViewWidget::Fail(const QString& reason) {
  failureReason_ = reason.isEmpty() ? QStringLiteral("OpenGL 3.3 is not available") : reason;
  emit deviceFailed(failureReason_);
}

void GameViewWidget::ReleaseGL() {
  if (!frontFbo_ || !context()) return;
  makeCurrent();
  auto* gl = context()->extraFunctions();
  gl->glDeleteFramebuffers(1, &frontFbo_);
  gl->glDeleteRenderbuffers(1, &frontColor_);
  frontFbo_ = frontColor_ = 0;
}
