// The editor's main window: the 3D view on the left, the camera sliders beside it, the object
// panel and export buttons on the right, the pause and minimap controls at the bottom right, the
// loading banner along the bottom edge, and the File and Help menus. Controls keep their design
// names. The window owns the scene, the main loop and the keyboard state; it is the host the
// engine, the terrain, the objects and the project commands talk to.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "app/MainLoop.h"
#include "engine/CameraInput.h"
#include "engine/EngineHost.h"
#include "platform/Dialogs.h"
#include "platform/KeyboardState.h"
#include "project/ProjectHost.h"
#include "terrain/TerrainHost.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTimer;
class QToolButton;
class GameViewWidget;
class AudioDevice;
class ExportCommands;
class ProjectCommands;
class EObject;
class Scene;
class ToolWindows;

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
};

class FrmMain : public QMainWindow,
                public ProjectHost,
                public TerrainHost,
                public EngineHost,
                public InputHost {
  Q_OBJECT

 public:
  explicit FrmMain(FrmMainOptions options = {});
  ~FrmMain() override;

  // Start-up: prepares the window, starts the engine, reads the default project, then opens
  // `commandLine` (a project path) or, when it is empty or "/debug", shows the project wizard;
  // then the main loop runs on the application's event loop.
  void Load(const std::string& commandLine);

  // Public operations of the window.
  void NewProject();
  void OpenProject(const std::string& FName);

  // ---- Controls, by their design names ----
  QWidget* GameView;
  GameViewWidget* GameViewGL = nullptr;  // the OpenGL view inside GameView, when there is one
  QSlider *Slider1, *Slider2, *Slider3;
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9;
  QLabel* directionaaa;
  QListWidget* ObjectList;
  QComboBox* TrianglesList;
  QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7;
  QPushButton *Command9, *Command10, *Command11, *Command12, *Command13;
  QToolButton* Command8;
  QFrame* fMenu;
  QPushButton *cExit, *cReturn, *CmdOpen;
  QLabel* Picture1;
  QFrame* fLoading;
  QLabel* lLoading;
  QPlainTextEdit* Text2;
  QLabel* HMap;
  QCheckBox* cShadows;
  QFrame* Shape3;
  QTimer *LightTim, *attack;

  QMenu *MenuFile, *MenuNew, *MenuHelp, *MenuHelpOnline;
  QAction *MenuNewT, *MenuNewM, *MenuNewS, *MenuSavea, *MenuSave, *MenOpen, *MenuOpen, *MenuExit;
  QAction *MenuHelp2, *MenuAbout;

  // The model chooser of Add Object.
  FileDialogOptions OpenEr;

  // ---- Fields ----
  float LastXz = 0, LastYz = 0;
  float LightTime = 0;
  bool AllowMovement = false;
  float LastDownX = 300, LastDownY = 300;

  // The device drawing the 3D view; null without a view and after ShutdownEngine.
  GraphicsDevice* D3DDevice = nullptr;
  // The sound output, open for the whole run (closed when the machine has none).
  std::shared_ptr<AudioDevice> DSound;

  Scene& CurrentScene() const { return *scene_; }
  MainLoop& Loop() { return loop_; }
  KeyboardState& Keyboard() { return keyboard_; }
  Dialogs& Ask() const { return *dialogs_; }
  // The picture the minimap shows: the heightmap the terrain was last built from.
  const QImage& MinimapPicture() const { return minimap_; }
  // The Terrain Builder, the project wizard and the help windows; made by Load.
  ToolWindows& Tools() const { return *tools_; }

  // ---- Handlers ----
  void cReturn_Click();
  void cExit_Click();
  void Command8_Click();
  void MenuExit_Click();
  void GameView_MouseDown(int button, float x, float y);
  void GameView_MouseMove(int buttons, float x, float y);
  void GameView_MouseUp(int button, float x, float y);
  void CmdOpen_Click();
  // The move buttons: (1, 0, 0) for "x", (0, -1, 0) for "-y", ... times Slider3.
  void MoveSelected(int sx, int sy, int sz);
  void Command2_Click();
  void ObjectList_Click();
  void ObjectList_DblClick();
  void TrianglesList_Click();
  void MenOpen_Click();
  void MenuSavea_Click();
  void MenuSave_Click();
  void Command9_Click();
  void Command10_Click();
  void Command12_Click();
  void Command13_Click();

  // One frame of the loop; true when the view will report it presented.
  bool FrameLoopStep();
  void ShutdownEngine();

  // ---- Hosts ----
  void SetLoadingText(const std::string& text) override;
  void ProcessEvents() override;
  void AppendObjectName(const std::string& name) override;
  void SetCaption(const std::string& caption) override;
  void ClearObjectList() override;
  void ShowWizard() override;
  void ShowMinimap(const QImage& picture) override;
  bool UseShadows() const override;
  void PumpEvents() override { ProcessEvents(); }
  GraphicsDevice* CreateDevice() override;
  bool MovementAllowed() const override { return AllowMovement; }
  int SpeedSliderValue() const override;
  void SetSpeedSliderValue(int value) override;
  void EscapePressed() override;

 signals:
  // The windows that open from this one connect here (and to the menu actions and buttons).
  void WizardRequested();
  void Picture1Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildMenus();
  void ConnectHandlers();
  void ShowCommandPicture(const std::string& storedPath);
  void UpdateReadouts(float x, float y);
  int PixelUnderCursor(float x, float y);
  EObject* ChosenObject() const;
  void EndProcess();
  // Runs a command; a failure is shown in a message box and the program carries on.
  void Guarded(const std::function<void()>& command);

  FrmMainOptions options_;
  std::unique_ptr<Dialogs> ownDialogs_;
  Dialogs* dialogs_;
  KeyboardState keyboard_;
  MainLoop loop_;
  std::unique_ptr<GraphicsDevice> ownDevice_;    // the recording device of tests
  std::unique_ptr<GraphicsDevice> sceneDevice_;  // holds the scene's resources without a view
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<ProjectCommands> commands_;
  std::unique_ptr<ExportCommands> exports_;
  std::unique_ptr<ToolWindows> tools_;
  QImage minimap_;
};
