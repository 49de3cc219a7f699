// The editor's main window: the 3D view on the left, the camera sliders beside it, the object
// panel and export buttons on the right, the pause and minimap controls at the bottom right, the
// loading banner along the bottom edge, and the File, Edit and Help menus. Its controls are its
// own: tests find them by object name, the tool windows reach the window through
// MainWindowAccess. The window is a view over the Editor, which holds the document: it turns the
// user's events into Editor calls and shows the Editor's state.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "app/document/Editor.h"
#include "app/tools/ToolBox.h"
#include "app/view/EditorView.h"
#include "app/view/SceneView.h"
#include "app/window/MainWindowAccess.h"
#include "export/LevelMesh.h"
#include "platform/Dialogs.h"
#include "platform/KeyboardState.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QToolButton;
class GameViewWidget;
class AudioDevice;
class ToolWindows;
class FrameRequests;
class QShortcut;
class ViewTool;
class FrmCheckLevel;
struct LevelProblem;

// Which device draws the 3D view.
enum class ViewDevice {
  OpenGL,     // the program
  Recording,  // tests: calls are kept, nothing is shown
  None,       // as when OpenGL cannot be made: the editor works without a 3D view
};

struct FrmMainOptions {
  ViewDevice device = ViewDevice::OpenGL;
  // The dialogs to ask through; real Qt dialogs when null. Must outlive the window.
  Dialogs* dialogs = nullptr;
  // Ends the program at once; quits the application's event loop when empty.
  std::function<void()> endProcess;
  // Frames run only when a test steps the loop.
  bool manualFrames = false;
  // The sound output to use; when null the window opens the default one at start-up.
  std::shared_ptr<AudioDevice> sound;
  // How long after a change the recovery copy is written.
  int recoveryDelayMs = 30000;
};

class FrmMain : public QMainWindow, public EditorView, public MainWindowAccess, private ToolBoxHost {
  Q_OBJECT

 public:
  explicit FrmMain(FrmMainOptions options = {});
  ~FrmMain() override;

  // Start-up: prepares the window, starts the engine, reads the default project, offers the
  // recovery of unsaved work, then opens `commandLine` (a project path) or, when it is empty or
  // "/debug", shows the project wizard; then the main loop runs on the application's event loop.
  void Load(const std::string& commandLine);
  // True once the program was told to end (possibly during start-up, before the event loop).
  bool Ended() const { return ended_; }

  // Public operations of the window.
  void NewProject();
  void OpenProject(const std::string& FName);

  // ---- Fields ----
  float LastXz = 0, LastYz = 0;
  bool AllowMovement = false;
  float LastDownX = 300, LastDownY = 300;

  // The sound output, open for the whole run (closed when the machine has none).
  std::shared_ptr<AudioDevice> DSound;

  // The device drawing the 3D view; null without a view and after ShutdownEngine.
  GraphicsDevice* D3DDevice() const { return sceneView_.Device(); }
  Editor& Document() { return editor_; }
  Scene& CurrentScene() const { return editor_.CurrentScene(); }
  MainLoop& Loop() { return sceneView_.Loop(); }
  KeyboardState& Keyboard() { return keyboard_; }
  // The 3D view: the mouse and keys of the camera and the tools arrive here.
  QWidget* View() const { return gameView_; }
  // The picture the minimap shows: the heightmap the terrain was last built from.
  const QImage& MinimapPicture() const { return minimap_; }
  // The Terrain Builder, the project wizard and the help windows; made by Load.
  ToolWindows& Tools() const { return *tools_; }
  // The tools of the 3D view.
  ToolBox& ViewTools() { return toolBox_; }

  void ShutdownEngine();

  // ---- MainWindowAccess ----
  QWidget& Widget() override { return *this; }
  Dialogs& Ask() const override { return *dialogs_; }
  QSize ViewSize() const override;
  void RequestExit() override;

  // ---- EditorView ----
  void SetLoadingText(const std::string& text) override;
  void ShowWizard() override;
  std::optional<std::string> ImportModel(const std::string& source) override;
  void ShowMinimap(const QImage& picture) override;
  GraphicsDevice* CreateDevice() override;
  bool MovementAllowed() const override { return AllowMovement; }
  int SpeedSliderValue() const override;
  void SetSpeedSliderValue(int value) override;
  void EscapePressed() override;
  const KeyState& HeldKeys() const override { return keyboard_.Read(); }
  bool PresentsFrames(const GraphicsDevice* device) const override;
  void ShowCursor() override;
  void LoopEnded() override;

 signals:
  // The project wizard is to be shown (the tool windows show it).
  void WizardRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  // Start-up: waits, taking no user input, until the display shows the window.
  void WaitUntilShown();
  void BuildMenus();
  void ConnectHandlers();
  void ConnectDocument();
  // The menu entries and buttons that open the tool windows, and the tools of the 3D view.
  void ConnectTools();
  // ToolBoxHost: the tool windows show their tools' state; the tool keys follow the tool in use.
  void ToolStateChanged(const ViewTool& tool) override;
  void ActiveToolChanged() override;
  void ShowObjectList();
  // The triangles of the chosen object, none of them chosen.
  void ShowTriangles();
  // Placing objects (FrmMainPlacing.cpp): the Edit menu's entries and the list's extended
  // selection.
  void BuildPlacingMenu();
  void ShowChoice();
  void DropClicked();
  void DuplicateClicked();
  void CopyClicked();
  void CutClicked();
  void PasteClicked();
  void ShowRecentProjects();
  // Closing, Exit and the wizard's exit: asks about unsaved changes, then ends.
  void RequestEnd(bool releaseDevice);
  void ShowStopGoPicture(const std::string& storedPath);
  void UpdateReadouts(float x, float y);
  int PixelUnderCursor(float x, float y);
  void EndProcess();
  // Runs a handler; a failure is shown in a message box and the program carries on.
  void Guarded(const std::function<void()>& handler);
  // Runs a command of the document: refused while long work runs, as its control is disabled.
  void Command(const std::function<void()>& command);
  // Long work began or ended: the banner shows its progress and Cancel, and the document's
  // commands are disabled until it ends.
  void ShowWork(bool running);
  // Enables the document's menu entries and controls unless work runs.
  void ShowCommandStates();
  // The document takes the user's changes: started, and no work runs.
  bool Editing() const { return editor_.Started() && !editor_.Busy(); }

  // ---- Handlers ----
  void ContinueClicked();
  void ExitClicked();
  void StopGoClicked();
  void ExitChosen();
  // While the middle button is held in the 3D view the camera flies and owns the keyboard.
  void SetFlying(bool flying);
  // Flying ends without the middle button's release: a dialog opened, the focus left.
  void EndFlightAbruptly();
  // `shift`: the keys held with the event, 1 Shift, 2 Ctrl, 4 Alt.
  // `shift` is the keys held when the event happened.
  void ViewMouseDown(int button, Qt::KeyboardModifiers shift, float x, float y);
  void ViewMouseMove(int buttons, Qt::KeyboardModifiers shift, float x, float y);
  void ViewMouseUp(int button, Qt::KeyboardModifiers shift, float x, float y);
  void AddObjectClicked();
  // The move buttons: (1, 0, 0) for "x", (0, -1, 0) for "-y", ... times the move step slider.
  void MoveSelected(int sx, int sy, int sz);
  void DeselectClicked();
  void ObjectListClicked();
  void ObjectListDoubleClicked();
  void TriangleChosen();
  void DeleteChosen();
  void OpenChosen();
  void SaveChosen();
  void SaveAsChosen();
  void TerrainJmsClicked();
  void JmsDialogClicked();
  void TerrainModelClicked();
  void ObjectJmsClicked();
  // The level (FrmMainLevel.cpp): "Export Level..." beside "JMS .1", File > Check Level, and a
  // problem's faces shown in the view.
  void BuildLevelCheck();
  void ExportLevelClicked();
  void CheckLevelChosen();
  void ShowLevelProblem(const LevelProblem& problem);
  void ClearLevelMarks();

  // ---- Controls ----
  QWidget* gameView_;
  GameViewWidget* glView_ = nullptr;  // the OpenGL view inside gameView_, when there is one
  QSlider *zoomSlider_, *speedSlider_, *moveStepSlider_;
  QLabel *creditLabel_, *modelsLabel_, *cursorLabel_, *cameraPositionLabel_, *textureCoordsLabel_;
  QLabel *pixelColourLabel_, *moveLabel_, *moveStepLabel_, *cameraDirectionLabel_;
  QListWidget* objectList_;
  QComboBox* triangleList_;
  QPushButton *moveXButton_, *moveMinusXButton_, *moveYButton_, *moveMinusYButton_, *moveZButton_,
      *moveMinusZButton_;
  QPushButton *deselectButton_, *terrainJmsButton_, *instructionsButton_, *terrainModelButton_,
      *objectJmsButton_, *jmsDialogButton_;
  QToolButton* stopGoButton_;
  QFrame* pauseMenu_;
  QPushButton *exitButton_, *continueButton_, *addObjectButton_;
  QLabel* minimapBox_;
  QFrame* loadingBanner_;
  QLabel* loadingLabel_;
  QProgressBar* workProgress_;
  QPushButton* cancelWorkButton_;
  QString textBeforeWork_, lastWorkText_;  // the banner before long work, and the work's last text
  QPlainTextEdit* separatorText_;

  QMenu *fileMenu_, *newMenu_, *recentMenu_, *editMenu_, *levelMenu_, *helpMenu_, *onlineHelpMenu_;
  QAction *newTerrainAction_, *newModelAction_, *newSchematicAction_, *saveAction_, *saveAsAction_,
      *openAction_, *addObjectAction_, *exitAction_;
  QAction *undoAction_, *redoAction_, *deleteAction_, *lightsAction_, *sculptAction_;
  QAction *scatterAction_, *paintAction_, *exportMaterialsAction_, *exportMeshAction_;
  QAction* snapAction_;
  QPushButton* exportLevelButton_ = nullptr;
  QAction* checkLevelAction_ = nullptr;
  std::unique_ptr<FrmCheckLevel> checkLevel_;
  LevelOptions levelOptions_{.roofHeight = 1000};
  LevelOptions checkedOptions_{.objects = true};  // those of the level Check Level last listed
  bool terrainMarked_ = false;                    // a problem's faces are coloured in the terrain
  QAction *offlineHelpAction_, *aboutAction_;

  FrmMainOptions options_;
  std::unique_ptr<Dialogs> ownDialogs_;
  Dialogs* dialogs_;
  KeyboardState keyboard_;
  std::unique_ptr<GraphicsDevice> ownDevice_;  // the recording device of tests
  Editor editor_;
  ToolBox toolBox_;
  SceneView sceneView_;
  std::unique_ptr<ToolWindows> tools_;
  std::vector<QShortcut*> toolKeys_;              // [ ] - =, the active tool's while it takes them
  std::unique_ptr<FrameRequests> frameRequests_;  // the loop draws only after the user did something
  QImage minimap_;
  bool ended_ = false;
  bool textureCoordsUsed_ = false;  // a triangle was chosen: the read-out holds coordinates
};
