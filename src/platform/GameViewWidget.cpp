#include "platform/GameViewWidget.h"

#include <QEvent>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLWidget>
#include <QVBoxLayout>
#include <cmath>

#include "platform/GLDevice.h"

namespace {
// Long enough for a slow frame to reach the screen, short enough that a hidden view's loop
// keeps running.
constexpr int kSwapFallbackMs = 250;
}  // namespace

// The OpenGL part of the view; its work is done by the owning view.
class GameViewWidget::Surface : public QOpenGLWidget {
 public:
  explicit Surface(GameViewWidget* owner) : QOpenGLWidget(owner), owner_(owner) {
    setFormat(GLDevice::SurfaceFormat());
    // Mouse events, cursors and event filters belong to the view.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  bool event(QEvent* e) override {
    const bool result = QOpenGLWidget::event(e);
    if (e->type() == QEvent::Show) owner_->AfterSurfaceShown();
    return result;
  }
  void initializeGL() override { owner_->InitializeGL(); }
  void paintGL() override { owner_->PaintGL(); }

 private:
  GameViewWidget* owner_;
};

GameViewWidget::GameViewWidget(QWidget* parent) : QWidget(parent) {
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);

  swapFallback_.setSingleShot(true);
  swapFallback_.setInterval(kSwapFallbackMs);
  connect(&swapFallback_, &QTimer::timeout, this, [this] {
    if (!presentPending_ && !presentPainted_) return;
    presentPending_ = presentPainted_ = false;
    emit framePresented();
  });

  std::string whyNot;
  if (!GLDevice::CreateOffscreen(1, &whyNot)) {
    failureReason_ = QString::fromStdString(whyNot);
    QMetaObject::invokeMethod(
        this, [this] { emit deviceFailed(failureReason_); }, Qt::QueuedConnection);
    return;
  }
  surface_ = new Surface(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(surface_);
  connect(surface_, &QOpenGLWidget::frameSwapped, this, &GameViewWidget::OnFrameSwapped);
}

GameViewWidget::~GameViewWidget() {
  if (!surface_ || !surface_->context()) return;
  // The context outlives this object's slots.
  disconnect(surface_->context(), nullptr, this, nullptr);
  surface_->makeCurrent();
  device_.reset();
  ReleaseGL();
  surface_->doneCurrent();
}

QImage GameViewWidget::grabFrame() {
  if (surface_ && !failed()) return surface_->grabFramebuffer();
  return grab().toImage();
}

void GameViewWidget::AfterSurfaceShown() {
  // The surface makes its context when first shown; when that fails initializeGL never runs.
  if (!device_ && !failed() && !surface_->size().isEmpty() && !surface_->isValid()) {
    Fail("no OpenGL context can be made for the 3D view");
  }
}

void GameViewWidget::InitializeGL() {
  // A second call means the context was made anew: the device stays bound to the old one and
  // reports that on its next call.
  if (device_ || failed()) return;
  std::string whyNot;
  const auto size = static_cast<uint32_t>(surface_->width());
  device_ = GLDevice::CreateOnContext(
      surface_->context(), [this] { surface_->makeCurrent(); }, size, &whyNot);
  if (!device_) {
    Fail(QString::fromStdString(whyNot));
    return;
  }
  auto* gl = surface_->context()->extraFunctions();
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
  gl->glBindFramebuffer(GL_FRAMEBUFFER, surface_->defaultFramebufferObject());
  device_->SetPresentHandler([this] { OnPresent(); });
  connect(surface_->context(), &QOpenGLContext::aboutToBeDestroyed, this, &GameViewWidget::ReleaseGL);
  emit deviceReady();
}

void GameViewWidget::PaintGL() {
  // Qt has bound its own framebuffer in the device's context to paint.
  if (device_) device_->ForgetContextState();
  auto* gl = surface_->context()->extraFunctions();
  gl->glDisable(GL_SCISSOR_TEST);
  if (!frontFbo_) {
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  const qreal ratio = surface_->devicePixelRatioF();
  gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, frontFbo_);
  gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, surface_->defaultFramebufferObject());
  // The whole back buffer is stretched over the view, as presenting to a window always did.
  gl->glBlitFramebuffer(
      0, 0, frontSize_, frontSize_, 0, 0, static_cast<GLint>(std::lround(surface_->width() * ratio)),
      static_cast<GLint>(std::lround(surface_->height() * ratio)), GL_COLOR_BUFFER_BIT, GL_LINEAR);
  gl->glBindFramebuffer(GL_FRAMEBUFFER, surface_->defaultFramebufferObject());
  if (presentPending_) {
    presentPending_ = false;
    presentPainted_ = true;
  }
}

void GameViewWidget::OnPresent() {
  auto* gl = surface_->context()->extraFunctions();
  gl->glDisable(GL_SCISSOR_TEST);
  gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, device_->Framebuffer());
  gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frontFbo_);
  gl->glBlitFramebuffer(0, 0, frontSize_, frontSize_, 0, 0, frontSize_, frontSize_, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
  gl->glBindFramebuffer(GL_FRAMEBUFFER, surface_->defaultFramebufferObject());
  presentPending_ = true;
  swapFallback_.start();
  surface_->update();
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
  if (!frontFbo_ || !surface_->context()) return;
  surface_->makeCurrent();
  auto* gl = surface_->context()->extraFunctions();
  gl->glDeleteFramebuffers(1, &frontFbo_);
  gl->glDeleteRenderbuffers(1, &frontColor_);
  frontFbo_ = frontColor_ = 0;
}
