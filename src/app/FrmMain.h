// The editor's main window: the 3D view on the left, the camera sliders beside it, the object
// panel and export buttons on the right, the pause and minimap controls at the bottom right, the
// loading banner along the bottom edge, and the File, Edit and Help menus. Controls keep their
// design names. The window is a view over the Editor, which holds the document: it turns the
// user's events into Editor calls and shows the Editor's state.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "app/editor/Editor.h"
#include "app/editor/EditorView.h"
#include "platform/Dialogs.h"
#include "platform/KeyboardState.h"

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
  // How long after a change the recovery copy is written.
  int recoveryDelayMs = 30000;
  // Tests: runs at every event pump during work, before the pump.
  std::function<void()> pumping;
};

class FrmMain : public QMainWindow, public EditorView {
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

  QMenu *MenuFile, *MenuNew, *MenuRecent, *MenuEdit, *MenuHelp, *MenuHelpOnline;
  QAction *MenuNewT, *MenuNewM, *MenuNewS, *MenuSavea, *MenuSave, *MenOpen, *MenuOpen, *MenuExit;
  QAction *MenuUndo, *MenuRedo, *MenuDelete, *MenuLights;
  QAction *MenuHelp2, *MenuAbout;

  // ---- Fields ----
  float LastXz = 0, LastYz = 0;
  float LightTime = 0;
  bool AllowMovement = false;
  float LastDownX = 300, LastDownY = 300;

  // The sound output, open for the whole run (closed when the machine has none).
  std::shared_ptr<AudioDevice> DSound;

  // The device drawing the 3D view; null without a view and after ShutdownEngine.
  GraphicsDevice* D3DDevice() const { return editor_.D3DDevice(); }
  Editor& Document() { return editor_; }
  Scene& CurrentScene() const { return editor_.CurrentScene(); }
  MainLoop& Loop() { return editor_.Loop(); }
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
  void MenuDelete_Click();
  void MenOpen_Click();
  void MenuSavea_Click();
  void MenuSave_Click();
  void Command9_Click();
  void Command10_Click();
  void Command12_Click();
  void Command13_Click();

  void ShutdownEngine();

  // ---- EditorView ----
  void SetLoadingText(const std::string& text) override;
  void PumpEvents() override;
  void ShowWizard() override;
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
  void ConnectDocument();
  void ShowObjectList();
  // The triangles of the chosen object, none of them chosen.
  void ShowTriangles();
  void ShowRecentProjects();
  // Closing, Exit and the wizard's exit: asks about unsaved changes, then ends.
  void RequestEnd(bool releaseDevice);
  void ShowCommandPicture(const std::string& storedPath);
  void UpdateReadouts(float x, float y);
  int PixelUnderCursor(float x, float y);
  void EndProcess();
  // Runs a command; a failure is shown in a message box and the program carries on. While it
  // runs the cursor shows work, and a close asked for in the meantime waits for its end.
  void Guarded(const std::function<void()>& command);

  FrmMainOptions options_;
  std::unique_ptr<Dialogs> ownDialogs_;
  Dialogs* dialogs_;
  KeyboardState keyboard_;
  std::unique_ptr<GraphicsDevice> ownDevice_;  // the recording device of tests
  Editor editor_;
  std::unique_ptr<ToolWindows> tools_;
  QImage minimap_;
  int working_ = 0;            // commands running (nested through event pumps)
  bool waitCursor_ = false;    // the cursor shows work until the outermost command ends
  bool closePending_ = false;  // a close came while working
  bool releasePending_ = false;
  bool ended_ = false;
};
