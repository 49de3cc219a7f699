// The 3D view's mouse, the camera sliders and the read-outs under the object panel.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include "app/FrmMain.h"
#include "app/ToolWindows.h"
#include "platform/GLDevice.h"
#include "platform/GameViewWidget.h"
#include "platform/NumStr.h"
#include "project/Scene.h"

namespace {
// The codes are bits so they can be OR'd together: left and right held together give 3.
constexpr int LeftButton = 1, RightButton = 2, MiddleButton = 4;

// Presses and releases pass m->button(), which is a single button; moves pass m->buttons(), which
// holds every button that is down. Left and middle held during a move give 5, which equals neither
// LeftButton nor MiddleButton in GameView_MouseMove.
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
  // GameViewGL can be null, so it is compared only when it exists; a double-click falls into the
  // press branch.
  if (mouse && (watched == GameView || (GameViewGL && watched == GameViewGL))) {
    auto* m = static_cast<QMouseEvent*>(event);
    const auto x = static_cast<float>(m->position().x());
    const auto y = static_cast<float>(m->position().y());
    Guarded([&] {
      if (type == QEvent::MouseMove) {
        GameView_MouseMove(ButtonCode(m->buttons()), x, y);
      } else if (type == QEvent::MouseButtonRelease) {
        GameView_MouseUp(ButtonCode(m->button()), x, y);
      } else {
        GameView_MouseDown(ButtonCode(m->button()), x, y);
      }
    });
    // Returning true keeps the mouse event from the view widget itself.
    return true;
  }
  // When the pointer leaves either view, the tools are told to leave sculpting.
  if (type == QEvent::Leave && tools_ && (watched == GameView || (GameViewGL && watched == GameViewGL)))
    tools_->LeaveSculpt();
  // Picture1 behaves like a button: only a left release inside its rectangle emits Picture1Click,
  // so a press dragged out and released outside does nothing.
  if (watched == Picture1 && type == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      Picture1->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
    emit Picture1Click();
    return true;
  }
  // Because the sliders track the mouse, each hover move re-applies the current value. Started is
  // checked first because CurrentScene only exists after start-up.
  if (editor_.Started() && type == QEvent::MouseMove && watched == Slider1)
    ZoomSliderChanged(CurrentScene().Camera, Slider1->value());
  if (editor_.Started() && type == QEvent::MouseMove && watched == Slider2)
    SpeedSliderChanged(CurrentScene().Camera, Slider2->value());
  // The filter runs before the key reaches the combo, so TrianglesList_Click sees the text as it
  // was. editTextChanged, connected below, handles the text after the key changes it.
  if (type == QEvent::KeyPress && (watched == TrianglesList || watched == TrianglesList->lineEdit())) {
    Guarded([this] { TrianglesList_Click(); });
  }
  // Events that are not consumed above go on to the base class, so the watched widgets still
  // receive them.
  return QMainWindow::eventFilter(watched, event);
}

void FrmMain::ConnectHandlers() {
  GameView->installEventFilter(this);
  Picture1->installEventFilter(this);
  TrianglesList->installEventFilter(this);
  TrianglesList->lineEdit()->installEventFilter(this);
  // Mouse tracking makes MouseMove reach the filter while no button is held.
  for (QSlider* slider : {Slider1, Slider2}) {
    slider->setMouseTracking(true);
    slider->installEventFilter(this);
  }

  // Change and Click of the sliders do the same.
  auto zoom = [this] {
    if (editor_.Started()) ZoomSliderChanged(CurrentScene().Camera, Slider1->value());
  };
  auto speed = [this] {
    if (editor_.Started()) SpeedSliderChanged(CurrentScene().Camera, Slider2->value());
  };
  connect(Slider1, &QSlider::valueChanged, this, zoom);
  connect(Slider1, &QSlider::sliderPressed, this, zoom);
  connect(Slider2, &QSlider::valueChanged, this, speed);
  connect(Slider2, &QSlider::sliderPressed, this, speed);

  // Every handler connected through `on` runs inside Guarded. The signal's arguments are dropped,
  // so handlers read the row or index from the widget itself.
  auto on = [this](auto* sender, auto signal, void (FrmMain::*handler)()) {
    connect(sender, signal, this, [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
  };
  on(cReturn, &QPushButton::clicked, &FrmMain::cReturn_Click);
  // Ending is not a command of its own: a close asked for while a command works waits for it.
  connect(cExit, &QPushButton::clicked, this, &FrmMain::cExit_Click);
  connect(MenuExit, &QAction::triggered, this, &FrmMain::MenuExit_Click);
  on(Command8, &QToolButton::clicked, &FrmMain::Command8_Click);
  on(CmdOpen, &QPushButton::clicked, &FrmMain::CmdOpen_Click);
  on(MenuOpen, &QAction::triggered, &FrmMain::CmdOpen_Click);
  on(Command2, &QPushButton::clicked, &FrmMain::Command2_Click);
  on(ObjectList, &QListWidget::itemClicked, &FrmMain::ObjectList_Click);
  // Clicking a new row emits both itemClicked and currentRowChanged, so ObjectList_Click runs
  // twice for it.
  on(ObjectList, &QListWidget::currentRowChanged, &FrmMain::ObjectList_Click);
  on(ObjectList, &QListWidget::itemDoubleClicked, &FrmMain::ObjectList_DblClick);
  on(TrianglesList, &QComboBox::currentIndexChanged, &FrmMain::TrianglesList_Click);
  on(TrianglesList, &QComboBox::editTextChanged, &FrmMain::TrianglesList_Click);
  on(MenOpen, &QAction::triggered, &FrmMain::MenOpen_Click);
  on(MenuSavea, &QAction::triggered, &FrmMain::MenuSavea_Click);
  on(MenuSave, &QAction::triggered, &FrmMain::MenuSave_Click);
  on(MenuDelete, &QAction::triggered, &FrmMain::MenuDelete_Click);
  on(Command9, &QPushButton::clicked, &FrmMain::Command9_Click);
  on(Command10, &QPushButton::clicked, &FrmMain::Command10_Click);
  on(Command12, &QPushButton::clicked, &FrmMain::Command12_Click);
  on(Command13, &QPushButton::clicked, &FrmMain::Command13_Click);

  // Each button carries a unit direction; for example Command3 ("-x") gives (-1, 0, 0), which
  // MoveSelected scales by Slider3.
  const std::tuple<QPushButton*, int, int, int> moves[] = {{Command1, 1, 0, 0}, {Command3, -1, 0, 0},
                                                           {Command4, 0, 1, 0}, {Command5, 0, -1, 0},
                                                           {Command6, 0, 0, 1}, {Command7, 0, 0, -1}};
  for (auto [button, sx, sy, sz] : moves) {
    // Copying the loop values into the lambdas keeps each connection's direction after the loop
    // ends.
    connect(button, &QPushButton::clicked, this,
            [=, this] { Guarded([=, this] { MoveSelected(sx, sy, sz); }); });
  }
}

int FrmMain::SpeedSliderValue() const { return Slider2->value(); }

void FrmMain::SetSpeedSliderValue(int value) { Slider2->setValue(value); }

// Every press records where it happened. A middle press allows movement until the middle release.
void FrmMain::GameView_MouseDown(int button, float x, float y) {
  LastDownX = x;
  LastDownY = y;
  if (button == MiddleButton) AllowMovement = true;
  // A left press goes to sculpting first, and the light is pressed only when PressSculpt returns
  // false.
  if (button == LeftButton && tools_ && !tools_->PressSculpt(x, y)) tools_->PressLight(x, y);
}

void FrmMain::GameView_MouseUp(int button, float, float) {
  if (button == MiddleButton) AllowMovement = false;
  // A right-button drag is one turn of the object, however many moves it took.
  if (button == RightButton) editor_.EndTurn();
  // A light drag or a sculpt stroke is one change, however many moves it took.
  if (button == LeftButton && tools_) {
    tools_->ReleaseSculpt();
    tools_->ReleaseLight();
  }
}

// Buttons are compared with ==, so only a button held alone flies, turns or drags; combinations do
// none of these.
void FrmMain::GameView_MouseMove(int buttons, float x, float y) {
  // Until start-up has made the scene there is nothing to fly or turn.
  if (!editor_.Started()) return;
  CameraState& camera = CurrentScene().Camera;
  auto turn = [](float to, float from) {
    // The pixel difference is scaled to radians in double and then narrowed to float.
    return static_cast<float>((double(to) - from) * MouseRadiansPerPixel);
  };
  if (buttons == MiddleButton) {
    // Every move updates LastXz and LastYz (here, in the right-button branch, or at the end), so
    // the first step of a drag is measured from the last hover position, not from where the button
    // was pressed.
    MouseLook(camera, turn(x, LastXz), turn(y, LastYz));
    LastXz = x;
    LastYz = y;
  }
  if (buttons == RightButton) {
    // Only horizontal motion turns the chosen object; vertical motion is recorded but unused.
    editor_.TurnChosen(turn(x, LastXz));
    LastXz = x;
    LastYz = y;
  }
  // MoveSculpt is told on every move whether the left button alone is held.
  if (tools_) tools_->MoveSculpt(buttons == LeftButton, x, y);
  if (buttons == LeftButton && tools_) tools_->DragLight(x, y);
  if (buttons != MiddleButton) {
    LastXz = x;
    LastYz = y;
  }
  UpdateReadouts(x, y);
}

// Label7 shows the pixel under the cursor, Label3 the cursor position, directionaaa the camera
// direction, and Label4 the camera position with ViewHeight added to y: a pos.y of 10 with a
// ViewHeight of 5 shows 15.
void FrmMain::UpdateReadouts(float x, float y) {
  const CameraState& camera = CurrentScene().Camera;
  Label7->setText(QString::number(PixelUnderCursor(x, y)));
  Label3->setText(Str(NumStr(x) + ", " + NumStr(y)));
  const D3DVECTOR& dir = camera.CamDir;
  directionaaa->setText(Str(NumStr(dir.x) + ", " + NumStr(dir.y) + ", " + NumStr(dir.z)));
  const D3DVECTOR& pos = camera.CamPos;
  Label4->setText(Str(NumStr(pos.x) + ", " + NumStr(pos.y + camera.ViewHeight) + ", " + NumStr(pos.z)));
}

// Returns 0 when no frames are presented and -1 when the point falls outside the frame. Otherwise
// the colour is packed as red + 256·green + 65536·blue, so (1, 2, 3) gives 1 + 512 + 196608 =
// 197121.
int FrmMain::PixelUnderCursor(float x, float y) {
  // Without a drawing view the picture box is black.
  if (!PresentsFrames(D3DDevice())) return 0;
  const QImage frame = GameViewGL->device()->ReadPixels();
  // Widget coordinates are scaled to the frame's size: a 633-pixel-wide view over a 1266-pixel
  // frame maps x = 100 to 200.
  const QPoint at(static_cast<int>(x * frame.width() / GameView->width()),
                  static_cast<int>(y * frame.height() / GameView->height()));
  if (!frame.rect().contains(at)) return -1;
  const QColor c = frame.pixelColor(at);
  return c.red() + 256 * c.green() + 65536 * c.blue();
}
