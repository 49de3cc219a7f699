/*
 * The editor's main window brought up, run and ended. The constructor builds the controls and
 * hands the main loop three callbacks: a frame (FrameLoopStep), showing the cursor, and an exit
 * request (ShutdownEngine then EndProcess). Load starts the engine, then makes the scene, project
 * commands, exports and tool windows in that order, opens a project while the loop is held, and
 * runs the loop. Pause, resume and exit handlers work through the loop's StopFlag and LoopState.
 * Commands run through Guarded, which turns their failures into message boxes.
 */
#include "app/FrmMain.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include "app/ToolWindows.h"
#include "engine/AudioDevice.h"
#include "engine/DeviceSetup.h"
#include "engine/FrameRender.h"
#include "export/ExportCommands.h"
#include "objects/EObject.h"
#include "platform/CursorControl.h"
#include "platform/FileError.h"
#include "platform/GLDevice.h"
#include "platform/GameViewWidget.h"
#include "platform/ProgramFolder.h"
#include "platform/QtDialogs.h"
#include "platform/RecordingDevice.h"
#include "platform/TextureImage.h"
#include "project/ProjectCommands.h"
#include "project/Scene.h"
#include "terrain/ELandScape.h"

namespace {
constexpr const char* AppTitle = "Qorvane";
// How long start-up waits for the 3D view to make its OpenGL device.
constexpr int DeviceWaitMs = 15000;
}  // namespace

FrmMain::FrmMain(FrmMainOptions options)
    : options_(std::move(options)),
      loop_({.frame = [this] { return FrameLoopStep(); },
             .showCursor = [] { ShowCursor(); },
             .exitRequested =
                 [this] {
                   ShutdownEngine();
                   EndProcess();
                 }}) {
  // Given dialogs are used as they are; otherwise the window owns a QtDialogs, and Ask() always
  // reads through dialogs_.
  if (!options_.dialogs) ownDialogs_ = std::make_unique<QtDialogs>(this);
  dialogs_ = options_.dialogs ? options_.dialogs : ownDialogs_.get();
  loop_.SetManual(options_.manualFrames);

  BuildControls();
  BuildMenus();
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // The OpenGL view sits inside GameView over its whole rect, its events pass through this
  // window's eventFilter, and each presented frame is reported to the loop.
  if (options_.device == ViewDevice::OpenGL) {
    GameViewGL = new GameViewWidget(GameView);
    GameViewGL->setObjectName("GameViewGL");
    GameViewGL->setGeometry(GameView->rect());
    GameViewGL->setMouseTracking(true);
    GameViewGL->installEventFilter(this);
    connect(GameViewGL, &GameViewWidget::framePresented, &loop_, &MainLoop::FramePresented);
  }
  ConnectHandlers();
}

FrmMain::~FrmMain() {
  // The loop is ended first, before anything it calls into is released; the members are reset in
  // the reverse of the order Load made them.
  loop_.End();
  // The tool windows work on the commands and the scene; objects and terrain hold the
  // device's buffers: they go before the device.
  tools_.reset();
  exports_.reset();
  commands_.reset();
  scene_.reset();
}

void FrmMain::Load(const std::string& commandLine) {
  AllowMovement = false;
  LightTime = 0;
  ProcessEvents();
  adjustSize();
  if (QScreen* screen = this->screen()) {
    // Adding pos() turns the offset between the screen's centre and the frame's centre into a move
    // that centres the window.
    move(screen->availableGeometry().center() - frameGeometry().center() + pos());
  }
  show();
  // The point cReturn_Click returns the cursor to when no press in the view has happened yet.
  LastDownX = 300;
  LastDownY = 300;
  cReturn->setText("Continue");
  ShowCursor();
  fLoading->show();
  // The column separator of the JMS export: one TAB.
  Text2->setPlainText("\t");
  ProcessEvents();
  GameView->setFocus();

  // The engine, then the default project, then what the command line asks for.
  SetLoadingText("Loading...QORV");
  ProcessEvents();
  CameraState camera;
  // InitEngine fills camera and gives the 3D device, or null when there is no view.
  D3DDevice = InitEngine(*this, camera);
  GraphicsDevice* sceneDevice = D3DDevice;
  if (!D3DDevice) {
    // Without a view the scene still needs a device to hold its buffers and textures.
    auto holder = std::make_unique<RecordingDevice>(static_cast<uint32_t>(GameView->width()));
    holder->SetRecording(false);
    sceneDevice_ = std::move(holder);
    sceneDevice = sceneDevice_.get();
    const std::string reason =
        GameViewGL ? GameViewGL->failureReason().toStdString() : std::string("the 3D view is switched off");
    Ask().MessageBox("The 3D view cannot be shown: " + reason +
                         ".\n\nProjects can still be opened, edited, saved and exported.",
                     AppTitle);
  }
  // sceneDevice is the view's device when there is one, else the holder, so the scene never gets a
  // null device.
  scene_ = std::make_unique<Scene>(*sceneDevice, static_cast<TerrainHost&>(*this));
  scene_->Camera = camera;
  commands_ = std::make_unique<ProjectCommands>(*scene_, Ask(), *this);
  exports_ = std::make_unique<ExportCommands>(Ask());
  tools_ = std::make_unique<ToolWindows>(*this, *commands_);
  ProcessEvents();

  {
    // The hold lasts only for this block, so the loop is released before Run starts it.
    MainLoop::Hold hold(loop_);
    commands_->LoadDefaultProject();
    // "/debug" counts as no path: a command line of "/debug" makes a new project.
    if (!commandLine.empty() && commandLine != "/debug") {
      OpenProject(commandLine);
    } else {
      NewProject();
    }
  }
  loop_.Run();
}

void FrmMain::NewProject() { commands_->NewProject(); }

void FrmMain::OpenProject(const std::string& FName) {
  // A failed open is shown in a message box and the editor carries on with its current project.
  Guarded([&] { commands_->OpenProject(FName); });
}

GraphicsDevice* FrmMain::CreateDevice() {
  // The engine's sound object comes just before its 3D device; nothing plays through it yet.
  DSound = options_.sound ? options_.sound : std::make_shared<AudioDevice>();
  switch (options_.device) {
    case ViewDevice::Recording:
      // The window owns the test device, as wide as GameView.
      ownDevice_ = std::make_unique<RecordingDevice>(static_cast<uint32_t>(GameView->width()));
      return ownDevice_.get();
    case ViewDevice::None:
      return nullptr;
    case ViewDevice::OpenGL:
      break;
  }
  // Waits until the view reports a device, reports failure, or DeviceWaitMs passes. The second
  // check skips the wait when update() settled it at once. On failure or timeout the result is
  // null.
  if (!GameViewGL->device() && !GameViewGL->failed()) {
    QEventLoop wait;
    connect(GameViewGL, &GameViewWidget::deviceReady, &wait, &QEventLoop::quit);
    connect(GameViewGL, &GameViewWidget::deviceFailed, &wait, &QEventLoop::quit);
    QTimer::singleShot(DeviceWaitMs, &wait, &QEventLoop::quit);
    GameViewGL->update();
    if (!GameViewGL->device() && !GameViewGL->failed()) wait.exec();
  }
  // Moves over the view without a button held update the read-outs.
  for (QWidget* part : GameViewGL->findChildren<QWidget*>()) part->setMouseTracking(true);
  return GameViewGL->device();
}

bool FrmMain::FrameLoopStep() {
  Scene& scene = *scene_;
  try {
    PollInput(keyboard_.Read(), scene.Camera, *this);
    // The cell before the move: going from cell 4 to cell 5 in x makes UpdateLS(1, 0), and staying
    // put makes (0, 0).
    const int32_t cellX = scene.Landscape->CellX;
    const int32_t cellZ = scene.Landscape->CellZ;
    MoveCamera(scene.Camera, scene.Camera.MoveForward, scene.Camera.MoveSide);
    scene.Landscape->UpdateLS(static_cast<float>(scene.Landscape->CellX - cellX),
                              static_cast<float>(scene.Landscape->CellZ - cellZ));
    // Without a device the camera and terrain still move, but nothing is drawn and the step
    // reports false.
    if (!D3DDevice) return false;
    RenderFrame(*D3DDevice, scene.Camera, [&scene](GraphicsDevice&) { scene.RenderScene(); });
  } catch (const std::exception& e) {
    // A failing frame would fail again at once: pause and say so.
    loop_.StopFlag = true;
    Ask().MessageBox(std::string("Drawing the 3D view failed: ") + e.what() +
                         "\n\nThe view is paused; press Go to try again.",
                     AppTitle);
    return false;
  }
  // True only when the frame went to the GL view's own device; a recording device gives false.
  return GameViewGL && D3DDevice == GameViewGL->device();
}

void FrmMain::ShutdownEngine() {
  loop_.StopFlag = true;
  // The device's buffers and textures go with the scene when the program ends.
  D3DDevice = nullptr;
}

void FrmMain::EndProcess() {
  // Repeated ends, such as a close after Exit, do nothing once the loop has ended.
  if (loop_.Ended()) return;
  loop_.End();
  LightTim->stop();
  // A given endProcess replaces hiding the window and quitting the event loop.
  if (options_.endProcess) {
    options_.endProcess();
  } else {
    hide();
    QCoreApplication::exit(0);
  }
}

void FrmMain::Guarded(const std::function<void()>& command) {
  MainLoop::Hold hold(loop_);
  try {
    command();
  } catch (const FileError& e) {
    Ask().MessageBox(e.what(), AppTitle);
  } catch (const std::exception& e) {
    Ask().MessageBox(std::string("The command could not be completed: ") + e.what(), AppTitle);
  }
}

// ---- Pause, resume and exit ----

void FrmMain::cReturn_Click() {
  loop_.LoopState = 1;
  loop_.LoopStateChanged();
  // Back to the point of the last press in the 3D view.
  const QPoint view = GameView->mapToGlobal(QPoint(0, 0));
  // RoundHalfEven settles half pixels: a view at x = 100 with LastDownX = 300.5 gives 400.5, which
  // rounds to 400.
  PlaceCursor(static_cast<int>(RoundHalfEven(view.x() + double(LastDownX))),
              static_cast<int>(RoundHalfEven(view.y() + double(LastDownY))));
}

// The button shows the action of its next press: "Go" while stopped, "Stop" while running.
void FrmMain::Command8_Click() {
  if (!loop_.StopFlag) {
    loop_.StopFlag = true;
    Command8->setText("Go");
    ShowCommandPicture("\\AppFiles\\go.gif");
  } else {
    loop_.StopFlag = false;
    loop_.LoopState = 1;
    loop_.LoopStateChanged();
    Command8->setText("Stop");
    ShowCommandPicture("\\AppFiles\\stop.gif");
  }
}

void FrmMain::ShowCommandPicture(const std::string& storedPath) {
  QPixmap picture;
  try {
    picture = QPixmap::fromImage(ReadTextureImage(ResolveStoredPath(storedPath)));
  } catch (const FileError& e) {
    Command8->setIcon({});
    Ask().MessageBox(std::string(e.what()) + "\n\nReinstall the program to restore the button picture.",
                     AppTitle);
    return;
  }
  Command8->setIcon(picture);
  Command8->setIconSize(picture.size());
}

void FrmMain::EscapePressed() {
  // A first Escape pauses; Escape while paused resumes as Continue does.
  if (!loop_.StopFlag) {
    loop_.StopFlag = true;
  } else {
    loop_.LoopState = 1;
    loop_.LoopStateChanged();
  }
}

void FrmMain::cExit_Click() {
  loop_.LoopState = 2;
  // Pending events are handled before the engine is shut down.
  ProcessEvents();
  ShutdownEngine();
  EndProcess();
}

void FrmMain::MenuExit_Click() { EndProcess(); }

void FrmMain::closeEvent(QCloseEvent* event) {
  event->accept();
  ShutdownEngine();
  EndProcess();
}

// ---- What the engine, terrain, objects and project commands ask of the window ----

void FrmMain::SetLoadingText(const std::string& text) { lLoading->setText(QString::fromStdString(text)); }

void FrmMain::ProcessEvents() { QCoreApplication::processEvents(); }

void FrmMain::AppendObjectName(const std::string& name) { ObjectList->addItem(QString::fromStdString(name)); }

void FrmMain::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void FrmMain::ClearObjectList() { ObjectList->clear(); }

void FrmMain::ShowWizard() { emit WizardRequested(); }

void FrmMain::ShowMinimap(const QImage& picture) {
  // Kept whole: a click on the minimap hands it to the Terrain Builder.
  minimap_ = picture;
  Picture1->setPixmap(QPixmap::fromImage(picture));
}

bool FrmMain::UseShadows() const { return cShadows->isChecked(); }
