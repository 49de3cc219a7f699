#include "app/window/FrmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "app/view/FrameRequests.h"
#include "app/window/FrmCheckLevel.h"
#include "app/window/HeightsMenu.h"
#include "app/window/ToolWindows.h"
#include "brushes/ui/FrmPaint.h"
#include "brushes/ui/FrmSculpt.h"
#include "engine/AudioDevice.h"
#include "help/HelpWindows.h"
#include "import/ui/FrmImportModel.h"
#include "platform/BackgroundTask.h"
#include "platform/CursorControl.h"
#include "platform/FileError.h"
#include "platform/GLDevice.h"
#include "platform/GameViewWidget.h"
#include "platform/ProgramFolder.h"
#include "platform/QtDialogs.h"
#include "platform/RecordingDevice.h"
#include "platform/TextureImage.h"
#include "project/ui/FrmScatter.h"
#include "terrain/ui/FrmLights.h"

namespace {
// How long start-up waits for the 3D view to make its OpenGL device.
constexpr int DeviceWaitMs = 15000;
// How long start-up waits for the display to show the window.
constexpr int ShowWaitMs = 2000;
}  // namespace

FrmMain::FrmMain(FrmMainOptions options)
    : options_(std::move(options)),
      ownDialogs_(options_.dialogs ? nullptr : std::make_unique<QtDialogs>(this)),
      dialogs_(options_.dialogs ? options_.dialogs : ownDialogs_.get()),
      editor_(*this, *dialogs_, {.recoveryDelayMs = options_.recoveryDelayMs}),
      toolBox_(editor_),
      sceneView_(*this, editor_, toolBox_, *dialogs_, options_.manualFrames) {
  toolBox_.SetHost(this);
  BuildControls();
  BuildMenus();
  BuildLevelCheck();
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  if (options_.device == ViewDevice::OpenGL) {
    glView_ = new GameViewWidget(gameView_);
    glView_->setObjectName("glView");
    glView_->setGeometry(gameView_->rect());
    glView_->setMouseTracking(true);
    glView_->installEventFilter(this);
    connect(glView_, &GameViewWidget::framePresented, &Loop(), &MainLoop::FramePresented);
  }
  ConnectHandlers();
  ConnectDocument();
  BackgroundTask& work = editor_.Work();
  connect(&work, &BackgroundTask::started, this, [this](const QString& text) {
    textBeforeWork_ = loadingLabel_->text();
    loadingLabel_->setText(lastWorkText_ = text);
    ShowWork(true);
  });
  connect(&work, &BackgroundTask::progressed, this, [this](const QString& text, double fraction) {
    loadingLabel_->setText(lastWorkText_ = text);
    workProgress_->setValue(static_cast<int>(fraction * workProgress_->maximum()));
  });
  connect(&work, &BackgroundTask::ended, this, [this] {
    // A banner still telling what the work was doing goes back to what it said before; an end
    // that said something of its own (an open complete, a cancel) keeps that.
    if (loadingLabel_->text() == lastWorkText_) loadingLabel_->setText(textBeforeWork_);
    ShowWork(false);
    // What the work took in (a project, baked shadows) is drawn by a resting loop too.
    Loop().RequestFrame();
  });
  connect(cancelWorkButton_, &QPushButton::clicked, this, [this] { editor_.CancelWork(); });
  BuildPlacingMenu();
  frameRequests_ = std::make_unique<FrameRequests>(Loop());
  // Focus gone to another program: flying ends, as its keys are no longer ours.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive) EndFlightAbruptly();
  });
}

FrmMain::~FrmMain() {
  Loop().End();
  // The tool windows and tools work on the editor; they go before it.
  toolBox_.SetHost(nullptr);
  tools_.reset();
}

void FrmMain::Load(const std::string& commandLine) {
  SetFlying(false);
  adjustSize();
  if (QScreen* screen = this->screen()) {
    move(screen->availableGeometry().center() - frameGeometry().center() + pos());
  }
  show();
  WaitUntilShown();
  LastDownX = 300;
  LastDownY = 300;
  continueButton_->setText("Continue");
  ::ShowCursor();
  loadingBanner_->show();
  // The column separator of the JMS export: one TAB.
  separatorText_->setPlainText("\t");
  gameView_->setFocus();

  // The engine, then the default project, then what the command line asks for.
  editor_.Start([this](EngineHost& host, CameraState& camera) { sceneView_.MakeDevice(host, camera); });
  if (!D3DDevice()) {
    const std::string reason =
        glView_ ? glView_->failureReason().toStdString() : std::string("the 3D view is switched off");
    Ask().MessageBox("The 3D view cannot be shown: " + reason +
                         ".\n\nProjects can still be opened, edited, saved and exported.",
                     Editor::AppTitle);
  }
  tools_ = std::make_unique<ToolWindows>(*this, editor_, toolBox_);
  ConnectTools();

  Guarded([&] {
    const bool restoring = editor_.OfferRecovery();
    const bool named = !commandLine.empty() && commandLine != "/debug";
    if (!restoring) {
      named ? void(editor_.OpenProject(commandLine)) : NewProject();
      return;
    }
    // The restore reads on the worker with its progress; what the command line asks for (or the
    // wizard, when the restore did not come in) follows it.
    auto* once = new QObject(this);
    connect(&editor_.Work(), &BackgroundTask::ended, once, [this, once, named, commandLine](bool done) {
      once->deleteLater();
      if (named) {
        Command([&] { editor_.OpenProject(commandLine); });
      } else if (!done) {
        NewProject();
      }
    });
  });
  if (ended_) return;
  Loop().Run();
}

void FrmMain::ConnectTools() {
  ToolWindows* tools = tools_.get();
  connect(newTerrainAction_, &QAction::triggered, this, [tools] { tools->ShowBuilder(); });
  connect(lightsAction_, &QAction::triggered, this, [tools] { tools->ShowLights(); });
  connect(sculptAction_, &QAction::triggered, this, [tools] { tools->ShowSculpt(); });
  connect(scatterAction_, &QAction::triggered, this, [tools] { tools->ShowScatter(); });
  new HeightsMenu(fileMenu_, exitAction_, editMenu_, editor_, Ask(), this);
  connect(paintAction_, &QAction::triggered, this, [tools] { tools->ShowPaint(); });
  connect(exportMaterialsAction_, &QAction::toggled, this,
          [this](bool on) { sceneView_.ShowExportMaterials(on); });
  // The clean ground as Export Level would make it with the options in use.
  connect(exportMeshAction_, &QAction::toggled, this,
          [this](bool on) { sceneView_.ShowExportMesh(on, levelOptions_.clean); });
  connect(this, &FrmMain::WizardRequested, this, [tools] { tools->ShowWizard(); });
  HelpWindows& help = tools->Help();
  help.AddOnlineHelpEntries(onlineHelpMenu_);
  connect(offlineHelpAction_, &QAction::triggered, this, [&help] { help.ShowOfflineHelp(); });
  connect(aboutAction_, &QAction::triggered, this, [&help] { help.ShowAbout(); });
  connect(instructionsButton_, &QPushButton::clicked, this, [&help] { help.ShowInstructions(); });

  for (char key : {'[', ']', '-', '='}) {
    auto* shortcut = new QShortcut(QKeySequence(QString(key)), this);
    shortcut->setContext(Qt::ApplicationShortcut);
    shortcut->setEnabled(false);
    connect(shortcut, &QShortcut::activated, this, [this, key] { toolBox_.Key(key); });
    toolKeys_.push_back(shortcut);
  }
}

void FrmMain::ToolStateChanged(const ViewTool& tool) {
  if (tools_) tools_->ShowToolState(tool);
}

void FrmMain::ActiveToolChanged() {
  const bool keys = toolBox_.TakesKeys();
  for (QShortcut* key : toolKeys_) key->setEnabled(keys);
}

void FrmMain::NewProject() { ShowWizard(); }

void FrmMain::OpenProject(const std::string& FName) {
  Command([&] { editor_.OpenProject(FName); });
}

GraphicsDevice* FrmMain::CreateDevice() {
  // The engine's sound object comes just before its 3D device; nothing plays through it yet.
  DSound = options_.sound ? options_.sound : std::make_shared<AudioDevice>();
  switch (options_.device) {
    case ViewDevice::Recording:
      ownDevice_ = std::make_unique<RecordingDevice>(static_cast<uint32_t>(gameView_->width()));
      return ownDevice_.get();
    case ViewDevice::None:
      return nullptr;
    case ViewDevice::OpenGL:
      break;
  }
  if (!glView_->device() && !glView_->failed()) {
    QEventLoop wait;
    connect(glView_, &GameViewWidget::deviceReady, &wait, &QEventLoop::quit);
    connect(glView_, &GameViewWidget::deviceFailed, &wait, &QEventLoop::quit);
    QTimer::singleShot(DeviceWaitMs, &wait, &QEventLoop::quit);
    glView_->update();
    // The view paints; the user's input waits until the scene exists.
    if (!glView_->device() && !glView_->failed()) wait.exec(QEventLoop::ExcludeUserInputEvents);
  }
  // Moves over the view without a button held update the read-outs.
  for (QWidget* part : glView_->findChildren<QWidget*>()) part->setMouseTracking(true);
  return glView_->device();
}

void FrmMain::WaitUntilShown() {
  // A window the display has not shown yet paints nothing: start-up's texts would go unseen.
  QWindow* window = windowHandle();
  if (!window || window->isExposed()) return;
  QEventLoop wait;
  QTimer poll;
  connect(&poll, &QTimer::timeout, &wait, [&] {
    if (window->isExposed()) wait.quit();
  });
  poll.start(5);
  QTimer::singleShot(ShowWaitMs, &wait, &QEventLoop::quit);
  // The user's input waits until the scene exists.
  wait.exec(QEventLoop::ExcludeUserInputEvents);
}

bool FrmMain::PresentsFrames(const GraphicsDevice* device) const {
  return glView_ && device && device == glView_->device();
}

void FrmMain::ShutdownEngine() { sceneView_.ReleaseDevice(); }

void FrmMain::ShowCursor() { ::ShowCursor(); }

void FrmMain::LoopEnded() {
  ShutdownEngine();
  EndProcess();
}

void FrmMain::EndProcess() {
  if (ended_) return;
  ended_ = true;
  editor_.EndCleanly();
  Loop().End();
  if (options_.endProcess) {
    options_.endProcess();
  } else {
    hide();
    QCoreApplication::exit(0);
  }
}

void FrmMain::RequestEnd(bool releaseDevice) {
  if (ended_) return;
  // Work under way is given up: the document stays as it was before the work began.
  if (editor_.Busy()) {
    editor_.CancelWork();
    editor_.WaitForWork();
  }
  bool mayEnd = false;
  Guarded([&] { mayEnd = editor_.MaySetAsideChanges(); });
  if (!mayEnd) return;
  if (releaseDevice) ShutdownEngine();
  EndProcess();
}

void FrmMain::Guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const FileError& e) {
    Ask().MessageBox(e.what(), Editor::AppTitle);
  } catch (const std::exception& e) {
    Ask().MessageBox(std::string("The command could not be completed: ") + e.what(), Editor::AppTitle);
  }
}

void FrmMain::Command(const std::function<void()>& command) {
  if (!editor_.Busy()) Guarded(command);
}

void FrmMain::ShowWork(bool running) {
  workProgress_->setValue(0);
  workProgress_->setVisible(running);
  cancelWorkButton_->setVisible(running);
  const int end = running ? workProgress_->x() : loadingBanner_->width();
  loadingLabel_->resize(end - loadingLabel_->x(), loadingLabel_->height());
  ShowCommandStates();
}

void FrmMain::ShowCommandStates() {
  const bool idle = !editor_.Busy();
  for (QMenu* menu : {fileMenu_, newMenu_, editMenu_}) {
    for (QAction* action : menu->actions()) {
      if (action != exitAction_ && !action->isSeparator()) action->setEnabled(idle);
    }
  }
  undoAction_->setEnabled(idle && editor_.History().canUndo());
  redoAction_->setEnabled(idle && editor_.History().canRedo());
  QWidget* const controls[] = {objectList_,      triangleList_,     moveXButton_,        moveMinusXButton_,
                               moveYButton_,     moveMinusYButton_, moveZButton_,        moveMinusZButton_,
                               deselectButton_,  terrainJmsButton_, terrainModelButton_, objectJmsButton_,
                               jmsDialogButton_, addObjectButton_,  minimapBox_,         exportLevelButton_};
  for (QWidget* control : controls) control->setEnabled(idle);
  if (tools_) tools_->SetEnabled(idle);
}

// ---- Pause, resume and exit ----

void FrmMain::ContinueClicked() {
  Loop().Resume();
  // Back to the point of the last press in the 3D view.
  const QPoint view = gameView_->mapToGlobal(QPoint(0, 0));
  PlaceCursor(static_cast<int>(RoundHalfEven(view.x() + double(LastDownX))),
              static_cast<int>(RoundHalfEven(view.y() + double(LastDownY))));
}

void FrmMain::StopGoClicked() {
  MainLoop& loop = Loop();
  if (!loop.PauseAsked()) {
    loop.Pause();
    stopGoButton_->setText("Go");
    ShowStopGoPicture("\\AppFiles\\go.gif");
  } else {
    loop.Resume();
    stopGoButton_->setText("Stop");
    ShowStopGoPicture("\\AppFiles\\stop.gif");
  }
}

void FrmMain::ShowStopGoPicture(const std::string& storedPath) {
  QPixmap picture;
  try {
    picture = QPixmap::fromImage(ReadTextureImage(ResolveStoredPath(storedPath)));
  } catch (const FileError& e) {
    stopGoButton_->setIcon({});
    Ask().MessageBox(std::string(e.what()) + "\n\nReinstall the program to restore the button picture.",
                     Editor::AppTitle);
    return;
  }
  stopGoButton_->setIcon(picture);
  stopGoButton_->setIconSize(picture.size());
}

void FrmMain::EscapePressed() {
  MainLoop& loop = Loop();
  if (!loop.PauseAsked()) {
    loop.Pause();
  } else {
    loop.Resume();
  }
}

void FrmMain::ExitClicked() { RequestEnd(true); }

void FrmMain::ExitChosen() { RequestEnd(false); }

void FrmMain::RequestExit() { ExitChosen(); }

QSize FrmMain::ViewSize() const { return gameView_->size(); }

void FrmMain::closeEvent(QCloseEvent* event) {
  // The window stays while the user cancels, or until the work under way ends.
  event->ignore();
  RequestEnd(true);
}

// ---- What the editor asks of the window ----

void FrmMain::SetLoadingText(const std::string& text) {
  loadingLabel_->setText(QString::fromStdString(text));
  // Painted now: start-up and Add Object set texts on this thread and go on working before the
  // event loop would paint them.
  if (loadingLabel_->isVisible()) loadingLabel_->repaint();
}

std::optional<std::string> FrmMain::ImportModel(const std::string& source) {
  return ImportModelInteractively(source, Ask(), this);
}

void FrmMain::ShowWizard() { emit WizardRequested(); }

void FrmMain::ShowMinimap(const QImage& picture) {
  // Kept whole: a click on the minimap hands it to the Terrain Builder.
  minimap_ = picture;
  minimapBox_->setPixmap(QPixmap::fromImage(picture));
}
