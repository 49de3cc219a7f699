// The 3D view's mouse (the camera's, and the left button's for the tool in use), the camera
// sliders and the read-outs under the object panel.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <utility>

#include "app/tools/PlacingTool.h"
#include "app/tools/ToolBox.h"
#include "app/window/FrmMain.h"
#include "app/window/ToolWindows.h"
#include "platform/GLDevice.h"
#include "platform/GameViewWidget.h"
#include "platform/NumStr.h"
#include "project/Scene.h"

namespace {
constexpr int LeftButton = 1, RightButton = 2, MiddleButton = 4;

int ButtonCode(Qt::MouseButtons buttons) {
  return (buttons & Qt::LeftButton ? LeftButton : 0) | (buttons & Qt::RightButton ? RightButton : 0) |
         (buttons & Qt::MiddleButton ? MiddleButton : 0);
}

QString Str(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                     type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
  if (mouse && (watched == gameView_ || (glView_ && watched == glView_))) {
    auto* m = static_cast<QMouseEvent*>(event);
    const auto x = static_cast<float>(m->position().x());
    const auto y = static_cast<float>(m->position().y());
    Guarded([&] {
      if (type == QEvent::MouseMove) {
        ViewMouseMove(ButtonCode(m->buttons()), m->modifiers(), x, y);
      } else if (type == QEvent::MouseButtonRelease) {
        ViewMouseUp(ButtonCode(m->button()), m->modifiers(), x, y);
      } else {
        ViewMouseDown(ButtonCode(m->button()), m->modifiers(), x, y);
      }
    });
    return true;
  }
  if (type == QEvent::Leave && tools_ && (watched == gameView_ || (glView_ && watched == glView_)))
    toolBox_.Leave();
  if (watched == minimapBox_ && type == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      minimapBox_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
    // The Terrain Builder opens with the minimap's picture.
    if (tools_ && Editing()) tools_->ShowBuilder(minimap_);
    return true;
  }
  if (editor_.Started() && type == QEvent::MouseMove && watched == zoomSlider_)
    ZoomSliderChanged(CurrentScene().Camera, zoomSlider_->value());
  if (editor_.Started() && type == QEvent::MouseMove && watched == speedSlider_)
    SpeedSliderChanged(CurrentScene().Camera, speedSlider_->value());
  if (type == QEvent::KeyPress && (watched == triangleList_ || watched == triangleList_->lineEdit())) {
    Command([this] { TriangleChosen(); });
  }
  return QMainWindow::eventFilter(watched, event);
}

void FrmMain::ConnectHandlers() {
  gameView_->installEventFilter(this);
  minimapBox_->installEventFilter(this);
  triangleList_->installEventFilter(this);
  triangleList_->lineEdit()->installEventFilter(this);
  for (QSlider* slider : {zoomSlider_, speedSlider_}) {
    slider->setMouseTracking(true);
    slider->installEventFilter(this);
  }

  // Change and Click of the sliders do the same.
  auto zoom = [this] {
    if (editor_.Started()) ZoomSliderChanged(CurrentScene().Camera, zoomSlider_->value());
  };
  auto speed = [this] {
    if (editor_.Started()) SpeedSliderChanged(CurrentScene().Camera, speedSlider_->value());
  };
  connect(zoomSlider_, &QSlider::valueChanged, this, zoom);
  connect(zoomSlider_, &QSlider::sliderPressed, this, zoom);
  connect(speedSlider_, &QSlider::valueChanged, this, speed);
  connect(speedSlider_, &QSlider::sliderPressed, this, speed);

  auto on = [this](auto* sender, auto signal, void (FrmMain::*handler)()) {
    connect(sender, signal, this, [this, handler] { Command([this, handler] { (this->*handler)(); }); });
  };
  // Pausing and going on are not the document's: they work while work runs.
  connect(continueButton_, &QPushButton::clicked, this, [this] { Guarded([this] { ContinueClicked(); }); });
  // Ending is not a command of its own: a close asked for while a command works waits for it.
  connect(exitButton_, &QPushButton::clicked, this, &FrmMain::ExitClicked);
  connect(exitAction_, &QAction::triggered, this, &FrmMain::ExitChosen);
  connect(stopGoButton_, &QToolButton::clicked, this, [this] { Guarded([this] { StopGoClicked(); }); });
  on(addObjectButton_, &QPushButton::clicked, &FrmMain::AddObjectClicked);
  on(addObjectAction_, &QAction::triggered, &FrmMain::AddObjectClicked);
  on(deselectButton_, &QPushButton::clicked, &FrmMain::DeselectClicked);
  on(objectList_, &QListWidget::itemClicked, &FrmMain::ObjectListClicked);
  on(objectList_, &QListWidget::itemDoubleClicked, &FrmMain::ObjectListDoubleClicked);
  on(triangleList_, &QComboBox::currentIndexChanged, &FrmMain::TriangleChosen);
  on(triangleList_, &QComboBox::editTextChanged, &FrmMain::TriangleChosen);
  on(openAction_, &QAction::triggered, &FrmMain::OpenChosen);
  on(saveAction_, &QAction::triggered, &FrmMain::SaveChosen);
  on(saveAsAction_, &QAction::triggered, &FrmMain::SaveAsChosen);
  on(deleteAction_, &QAction::triggered, &FrmMain::DeleteChosen);
  on(terrainJmsButton_, &QPushButton::clicked, &FrmMain::TerrainJmsClicked);
  on(jmsDialogButton_, &QPushButton::clicked, &FrmMain::JmsDialogClicked);
  on(terrainModelButton_, &QPushButton::clicked, &FrmMain::TerrainModelClicked);
  on(objectJmsButton_, &QPushButton::clicked, &FrmMain::ObjectJmsClicked);

  const std::tuple<QPushButton*, int, int, int> moves[] = {
      {moveXButton_, 1, 0, 0},       {moveMinusXButton_, -1, 0, 0}, {moveYButton_, 0, 1, 0},
      {moveMinusYButton_, 0, -1, 0}, {moveZButton_, 0, 0, 1},       {moveMinusZButton_, 0, 0, -1}};
  for (auto [button, sx, sy, sz] : moves) {
    connect(button, &QPushButton::clicked, this,
            [=, this] { Command([=, this] { MoveSelected(sx, sy, sz); }); });
  }
}

void FrmMain::SetFlying(bool flying) {
  AllowMovement = flying;
  keyboard_.SetCaptured(flying);
}

void FrmMain::EndFlightAbruptly() {
  if (!AllowMovement) return;
  SetFlying(false);
  // Releases that now go elsewhere (a dialog, another program) would leave keys held.
  keyboard_.Clear();
}

bool FrmMain::event(QEvent* event) {
  // A dialog opened over the window: its keys are the dialog's.
  if (event->type() == QEvent::WindowBlocked) EndFlightAbruptly();
  return QMainWindow::event(event);
}

int FrmMain::SpeedSliderValue() const { return speedSlider_->value(); }

void FrmMain::SetSpeedSliderValue(int value) { speedSlider_->setValue(value); }

void FrmMain::ViewMouseDown(int button, Qt::KeyboardModifiers shift, float x, float y) {
  LastDownX = x;
  LastDownY = y;
  if (button == MiddleButton) SetFlying(true);
  // While work runs the view only flies.
  if (button != LeftButton || !Editing()) return;
  toolBox_.Press(x, y, gameView_->width(), gameView_->height(), shift);
}

void FrmMain::ViewMouseUp(int button, Qt::KeyboardModifiers /*shift*/, float, float) {
  if (button == MiddleButton) SetFlying(false);
  // A right-button drag is one turn of the objects, however many moves it took.
  if (button == RightButton) toolBox_.Placing().EndTurn();
  // A light drag, a stroke or an object drag is one change, however many moves it took.
  if (button == LeftButton) toolBox_.Release();
}

void FrmMain::ViewMouseMove(int buttons, Qt::KeyboardModifiers shift, float x, float y) {
  // Until start-up has made the scene there is nothing to fly or turn.
  if (!editor_.Started()) return;
  // A release the view never saw (taken by another window) ends flying at the next move.
  if (!(buttons & MiddleButton)) EndFlightAbruptly();
  CameraState& camera = CurrentScene().Camera;
  auto turn = [](float to, float from) {
    return static_cast<float>((double(to) - from) * MouseRadiansPerPixel);
  };
  if (buttons == MiddleButton) {
    MouseLook(camera, turn(x, LastXz), turn(y, LastYz));
    LastXz = x;
    LastYz = y;
  }
  if (buttons == RightButton && Editing()) {
    toolBox_.Placing().Turn(turn(x, LastXz));
    LastXz = x;
    LastYz = y;
  }
  if (Editing()) toolBox_.Move(x, y, gameView_->width(), gameView_->height(), shift, buttons == LeftButton);
  if (buttons != MiddleButton) {
    LastXz = x;
    LastYz = y;
  }
  UpdateReadouts(x, y);
}

void FrmMain::UpdateReadouts(float x, float y) {
  const CameraState& camera = CurrentScene().Camera;
  pixelColourLabel_->setText(QString::number(PixelUnderCursor(x, y)));
  cursorLabel_->setText(Str(NumStr(x) + ", " + NumStr(y)));
  const D3DVECTOR& dir = camera.CamDir;
  cameraDirectionLabel_->setText(Str(NumStr(dir.x) + ", " + NumStr(dir.y) + ", " + NumStr(dir.z)));
  const D3DVECTOR& pos = camera.CamPos;
  cameraPositionLabel_->setText(
      Str(NumStr(pos.x) + ", " + NumStr(pos.y + camera.ViewHeight) + ", " + NumStr(pos.z)));
}

int FrmMain::PixelUnderCursor(float x, float y) {
  // Without a drawing view the picture box is black.
  if (!PresentsFrames(D3DDevice())) return 0;
  const QImage frame = glView_->device()->ReadPixels();
  const QPoint at(static_cast<int>(x * frame.width() / gameView_->width()),
                  static_cast<int>(y * frame.height() / gameView_->height()));
  if (!frame.rect().contains(at)) return -1;
  const QColor c = frame.pixelColor(at);
  return c.red() + 256 * c.green() + 65536 * c.blue();
}
