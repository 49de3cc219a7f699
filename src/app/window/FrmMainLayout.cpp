// The window's controls where the design puts them. Positions and sizes are designed in twips
// and shown at 15 twips per pixel.
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include "app/window/FrmMain.h"
#include "app/window/WrappedTextButton.h"
#include "engine/VectorMath.h"
#include "platform/ProgramFolder.h"

namespace {
// Twips become pixels only through Px, so every designed position and size is divided by this one
// factor.
constexpr double TwipsPerPixel = 15;
const QColor ScrollBarColor(200, 200, 200);
const QColor LightGrey(192, 192, 192);
const QColor Grey(128, 128, 128);

// The division is done in double because TwipsPerPixel is a double, and the result is then
// rounded: 120 twips gives 8 px and 9495 gives 633. Whole twips over 15 never land exactly on a
// half, so however RoundHalfEven treats halves, no tie ever reaches it.
int Px(int twips) { return static_cast<int>(RoundHalfEven(twips / TwipsPerPixel)); }

template <typename W>
W* Place(W* widget, int left, int top, int width, int height) {
  widget->setGeometry(Px(left), Px(top), Px(width), Px(height));
  return widget;
}

// Both the Window and the Button roles are set, so plain widgets and buttons alike take the
// colour. Without auto-fill, a plain QWidget or QFrame would paint no background from its palette.
void Fill(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, color);
  palette.setColor(QPalette::Button, color);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

QLabel* Label(QWidget* parent, const char* name, const QString& caption, int l, int t, int w, int h) {
  auto* label = Place(new QLabel(caption, parent), l, t, w, h);
  label->setObjectName(name);
  // Captions sit at the top-left and wrap inside the designed box, rather than being centred or
  // cut off at its right edge.
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(true);
  return label;
}

// B defaults to QPushButton; any type given must be constructible from a caption and a parent, as
// WrappedTextButton is further down.
template <typename B = QPushButton>
B* Button(QWidget* parent, const char* name, const QString& caption, int l, int t, int w, int h) {
  auto* button = Place(new B(caption, parent), l, t, w, h);
  button->setObjectName(name);
  return button;
}

QSlider* Slider(QWidget* parent, const char* name, Qt::Orientation orientation, int min, int max, int value,
                const QString& tip, int l, int t, int w, int h) {
  auto* slider = Place(new QSlider(orientation, parent), l, t, w, h);
  slider->setObjectName(name);
  slider->setRange(min, max);
  slider->setValue(value);
  slider->setToolTip(tip);
  slider->setTickPosition(QSlider::TicksBelow);
  // Ticks and page steps both split the range into about ten parts: 1..30000 gives 3000, 1..1000
  // gives 100 and 1..100 gives 10.
  slider->setTickInterval((max - min + 1) / 10);
  slider->setPageStep((max - min + 1) / 10);
  // Upright sliders start at the top.
  if (orientation == Qt::Vertical) {
    // Inverting the controls as well as the look keeps the wheel and arrow keys moving the handle
    // the way it is drawn.
    slider->setInvertedAppearance(true);
    slider->setInvertedControls(true);
  }
  return slider;
}

QFrame* Frame(QWidget* parent, const char* name, const QColor& color, int l, int t, int w, int h) {
  auto* frame = Place(new QFrame(parent), l, t, w, h);
  frame->setObjectName(name);
  frame->setFrameShape(QFrame::NoFrame);
  Fill(frame, color);
  return frame;
}

QLabel* PictureBox(QWidget* parent, const char* name, int l, int t, int w, int h) {
  auto* box = Place(new QLabel(parent), l, t, w, h);
  box->setObjectName(name);
  box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Fill(box, Qt::black);
  return box;
}
}  // namespace

void FrmMain::BuildControls() {
  setWindowIcon(QIcon(QString::fromStdString(ResolveStoredPath("\\qorvproject.ico"))));
  QFont arial("Arial");
  // Because it is set on the window, the 8.25-point font is inherited by every control made below,
  // unless a control sets its own, as the loading label does.
  arial.setPointSizeF(8.25);
  setFont(arial);

  auto* client = new QWidget(this);
  client->setObjectName("client");
  // The client is fixed at 880 by 664 px (13200 by 9960 twips). Every control below is placed in
  // its coordinates, and its grey shows between them.
  client->setFixedSize(Px(13200), Px(9960));
  Fill(client, ScrollBarColor);
  setCentralWidget(client);

  // A 633 px square at (8, 8), black until something draws on it.
  gameView_ = Place(new QWidget(client), 120, 120, 9495, 9495);
  gameView_->setObjectName("gameView");
  Fill(gameView_, Qt::black);
  // Mouse tracking delivers move events with no button held, so the cursor can be followed over
  // the view.
  gameView_->setMouseTracking(true);
  // A click in the view takes the keyboard focus, so that Space flies up instead of pressing the
  // button clicked last.
  gameView_->setFocusPolicy(Qt::ClickFocus);

  // Zoom runs from 1 to 30000 and starts at 1000; speed runs from 1 to 1000 and starts at 30. Both
  // sliders are 33 px wide and 457 px tall, side by side to the right of the view.
  zoomSlider_ =
      Slider(client, "zoomSlider", Qt::Vertical, 1, 30000, 1000, "Camera Zoom (Out)", 9720, 120, 495, 6855);
  speedSlider_ =
      Slider(client, "speedSlider", Qt::Vertical, 1, 1000, 30, "Camera Speed ", 10320, 120, 495, 6855);

  // The right column starts at x = 728 px, and its controls are stacked downwards in the order
  // they are made.
  modelsLabel_ = Label(client, "modelsLabel", "Models in project:", 10920, 0, 2175, 255);
  objectList_ = Place(new QListWidget(client), 10920, 240, 2175, 2790);
  objectList_->setObjectName("objectList");
  triangleList_ = Place(new QComboBox(client), 10920, 3120, 2175, 330);
  triangleList_->setObjectName("triangleList");
  // Editable with NoInsert: typing never adds an item, and the line edit shows the word Triangles
  // until an item is picked. TriangleChosen treats any text that matches no item as no triangle.
  triangleList_->setEditable(true);
  triangleList_->setInsertPolicy(QComboBox::NoInsert);
  triangleList_->lineEdit()->setText("Triangles");
  // Label5 and the other design captions stay until code sets real text; ShowObjectList and
  // TriangleChosen clear this one once it has been used.
  textureCoordsLabel_ = Label(client, "textureCoordsLabel", "Label5", 10920, 3480, 2175, 615);
  deselectButton_ = Button(client, "deselectButton", "Deselect", 10920, 4080, 1455, 255);
  // The two JMS buttons share rows with Deselect and Terrain Model, at x = 824 px.
  terrainJmsButton_ = Button(client, "terrainJmsButton", "JMS .1", 12360, 4080, 615, 255);
  instructionsButton_ = Button(client, "instructionsButton", "Click Me Please!", 10920, 4320, 2055, 255);
  terrainModelButton_ = Button(client, "terrainModelButton", "Terrain Model", 10920, 4560, 1455, 255);
  objectJmsButton_ = Button(client, "objectJmsButton", "JMS .2", 12360, 4560, 615, 255);
  cursorLabel_ = Label(client, "cursorLabel", "X,Y On disp", 10920, 4800, 1455, 255);
  pixelColourLabel_ = Label(client, "pixelColourLabel", "Label7", 10920, 5040, 1695, 255);

  moveLabel_ = Label(client, "moveLabel", "Move selected object:", 11040, 6960, 1815, 255);
  // Six 33 by 25 px buttons in two rows, plus above minus, one column per axis. MoveSelected reads
  // moveStepSlider_ for the size of each move.
  moveXButton_ = Button(client, "moveXButton", "x", 11040, 7200, 495, 375);
  moveYButton_ = Button(client, "moveYButton", "y", 11520, 7200, 495, 375);
  moveZButton_ = Button(client, "moveZButton", "z", 12000, 7200, 495, 375);
  moveMinusXButton_ = Button(client, "moveMinusXButton", "-x", 11040, 7560, 495, 375);
  moveMinusYButton_ = Button(client, "moveMinusYButton", "-y", 11520, 7560, 495, 375);
  moveMinusZButton_ = Button(client, "moveMinusZButton", "-z", 12000, 7560, 495, 375);
  moveStepLabel_ = Label(client, "moveStepLabel", "How much?", 11040, 7920, 1215, 255);
  moveStepSlider_ = Slider(client, "moveStepSlider", Qt::Horizontal, 1, 100, 1, "Object Moving Speed", 11040,
                           8160, 2055, 375);

  // The pause frame is 81 by 25 px. Exit fills its width from 0, while Continue starts at 48 px
  // and is 89 px wide, so only its first 33 px show and the frame clips the rest.
  pauseMenu_ = Frame(client, "pauseMenu", LightGrey, 9720, 7080, 1215, 375);
  exitButton_ = Button(pauseMenu_, "exitButton", "Exit", 0, 0, 1215, 255);
  continueButton_ = Button(pauseMenu_, "continueButton", "Start", 720, 0, 1335, 255);
  // The buttons are filled too, so each takes the frame's grey instead of the default button
  // colour.
  Fill(exitButton_, LightGrey);
  Fill(continueButton_, LightGrey);
  // The two overlap as designed; Continue lies on top, and each caption starts at the left so
  // that as much of it as the frame shows can be read.
  exitButton_->setStyleSheet("text-align: left; padding-left: 6px");
  continueButton_->setStyleSheet("text-align: left; padding-left: 3px");
  continueButton_->setToolTip("Continue");

  addObjectButton_ = Button(client, "addObjectButton", "Add Object", 9720, 7440, 1215, 255);
  Fill(addObjectButton_, Grey);
  cameraDirectionLabel_ = Label(client, "cameraDirectionLabel", "Label4", 9720, 7800, 1215, 375);
  cameraPositionLabel_ = Label(client, "cameraPositionLabel", "Label4", 9720, 8160, 1215, 375);

  // An 80 px black square with a pointing-hand cursor over it.
  minimapBox_ = PictureBox(client, "minimap", 9840, 8640, 1200, 1200);
  minimapBox_->setCursor(Qt::PointingHandCursor);
  // Only 17 px wide and 81 px tall; it is made as a WrappedTextButton through Button's template
  // argument rather than as a QPushButton.
  jmsDialogButton_ = Button<WrappedTextButton>(client, "jmsDialogButton", "J M S", 11400, 8640, 255, 1215);
  stopGoButton_ = Place(new QToolButton(client), 11760, 8640, 1335, 1215);
  stopGoButton_->setObjectName("stopGoButton");
  stopGoButton_->setText("STOP");
  // Keeps the STOP caption below the button's icon.
  stopGoButton_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  ShowStopGoPicture("\\AppFiles\\stop.gif");

  // A 441 by 17 px blue strip along the bottom at y = 648 px, hidden at the start; its children
  // are hidden along with it.
  loadingBanner_ = Frame(client, "loadingBanner", QColor(0, 0, 255), 0, 9720, 6615, 255);
  loadingBanner_->hide();
  loadingLabel_ = Label(loadingBanner_, "loadingLabel", "Loading...", 120, 0, 6495, 255);
  QFont banner("Arial", 12, QFont::Bold);
  loadingLabel_->setFont(banner);
  // The transparent background lets the banner's blue show behind the white text. Word wrap is
  // then turned off, after Label turned it on, so the 12-point bold caption stays on one line.
  loadingLabel_->setStyleSheet("color: white; background: transparent");
  loadingLabel_->setWordWrap(false);
  // Long work shows how far it has got, with its Cancel, at the banner's right end.
  workProgress_ = Place(new QProgressBar(loadingBanner_), 3840, 15, 1950, 225);
  workProgress_->setObjectName("workProgress");
  // The range is 0 to 1000 with no text, so a value of 500 draws the bar half full.
  workProgress_->setRange(0, 1000);
  workProgress_->setTextVisible(false);
  workProgress_->hide();
  // Cancel sits at 390 px and is 50 px wide, ending at 440 inside the 441 px banner. NoFocus keeps
  // a click on it from taking the keyboard focus away from where it was.
  cancelWorkButton_ = Button(loadingBanner_, "cancelWorkButton", "Cancel", 5850, 0, 750, 255);
  cancelWorkButton_->setFocusPolicy(Qt::NoFocus);
  cancelWorkButton_->hide();
  // Starts at 440 px, right after the banner, and does not wrap.
  creditLabel_ = Label(client, "creditLabel", "  QORV v 0.3  by the Qorvane team", 6600, 9720, 3015, 255);
  creditLabel_->setWordWrap(false);

  // Below the client area: kept for what it holds, never seen.
  separatorText_ = Place(new QPlainTextEdit(client), 6960, 10080, 2175, 855);
  separatorText_->setObjectName("separatorText");
  // It holds the export's column separator; keyboard focus must never reach it.
  separatorText_->setFocusPolicy(Qt::NoFocus);
  // A fixed window: no resizing, no minimise or maximise box.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
}

void FrmMain::BuildMenus() {
  // menuBar() creates the bar on its first call; the menus appear left to right in the order they
  // are added below.
  QMenuBar* bar = menuBar();
  fileMenu_ = bar->addMenu("&File");
  fileMenu_->setObjectName("fileMenu");
  newMenu_ = fileMenu_->addMenu("&New");
  newMenu_->setObjectName("newMenu");
  newTerrainAction_ = newMenu_->addAction("New &Terrain");
  newModelAction_ = newMenu_->addAction("New &Model");
  newSchematicAction_ = newMenu_->addAction("New &Schematic");
  // Beside the design's own shortcuts, the keys every desktop program uses; they act wherever the
  // keyboard focus is in the window, the 3D view included.
  saveAction_ = fileMenu_->addAction("S&ave");
  saveAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  saveAsAction_ = fileMenu_->addAction("&Save As");
  // When there are several shortcuts, the first is the primary one shown in the menu: Shift+F2 is
  // shown here, and Ctrl+Shift+S also works.
  saveAsAction_->setShortcuts(
      {QKeySequence(Qt::SHIFT | Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
  openAction_ = fileMenu_->addAction("&Open");
  openAction_->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_O)});
  recentMenu_ = fileMenu_->addMenu("&Recent Projects");
  recentMenu_->setObjectName("recentMenu");
  // "A&dd Object": "S&ave" has the A.
  addObjectAction_ = fileMenu_->addAction("A&dd Object");
  exitAction_ = fileMenu_->addAction("&Exit");
  exitAction_->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_Q)});

  editMenu_ = bar->addMenu("&Edit");
  editMenu_->setObjectName("editMenu");
  undoAction_ = editMenu_->addAction("Undo");
  // QKeySequence::Undo and QKeySequence::Delete follow the platform's standard keys rather than a
  // fixed combination.
  undoAction_->setShortcut(QKeySequence::Undo);
  redoAction_ = editMenu_->addAction("Redo");
  redoAction_->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  editMenu_->addSeparator();
  deleteAction_ = editMenu_->addAction("Delete Object");
  deleteAction_->setShortcut(QKeySequence::Delete);
  // The four tool actions from here on are named where they are made, so they are left out of the
  // naming table below.
  lightsAction_ = editMenu_->addAction("&Lights...");
  lightsAction_->setObjectName("lightsAction");
  sculptAction_ = editMenu_->addAction("&Sculpt Terrain...");
  sculptAction_->setObjectName("sculptAction");
  sculptAction_->setShortcut(QKeySequence(Qt::Key_B));
  scatterAction_ = editMenu_->addAction("Scatter &Objects...");
  scatterAction_->setObjectName("scatterAction");
  scatterAction_->setShortcut(QKeySequence(Qt::Key_O));
  paintAction_ = editMenu_->addAction("Pa&int Ground...");
  paintAction_->setObjectName("paintAction");
  paintAction_->setShortcut(QKeySequence(Qt::Key_P));

  // What is made for the game's compiler: the level's check, its export and how it will look.
  levelMenu_ = bar->addMenu("&Level");
  levelMenu_->setObjectName("levelMenu");
  // BuildLevelCheck later inserts Check Level, Export Level and a separator before this first
  // action.
  exportMaterialsAction_ = levelMenu_->addAction("Show Export &Materials");
  exportMaterialsAction_->setObjectName("exportMaterialsAction");
  // Checkable; ExportLevelClicked reads exportMeshAction_'s check state when it exports.
  exportMaterialsAction_->setCheckable(true);
  exportMeshAction_ = levelMenu_->addAction("Show Export Me&sh");
  exportMeshAction_->setObjectName("exportMeshAction");
  exportMeshAction_->setCheckable(true);

  helpMenu_ = bar->addMenu("&Help");
  helpMenu_->setObjectName("helpMenu");
  onlineHelpMenu_ = helpMenu_->addMenu("&Online Help");
  onlineHelpMenu_->setObjectName("onlineHelpMenu");
  offlineHelpAction_ = helpMenu_->addAction("O&ffline Help");
  aboutAction_ = helpMenu_->addAction("&About");

  // Pairs each action that was not named where it was made with its object name; the structured
  // binding copies each pair's pointer and name.
  const std::pair<QAction*, const char*> names[] = {{newTerrainAction_, "newTerrainAction"},
                                                    {newModelAction_, "newModelAction"},
                                                    {newSchematicAction_, "newSchematicAction"},
                                                    {saveAction_, "saveAction"},
                                                    {saveAsAction_, "saveAsAction"},
                                                    {openAction_, "openAction"},
                                                    {addObjectAction_, "addObjectAction"},
                                                    {exitAction_, "exitAction"},
                                                    {undoAction_, "undoAction"},
                                                    {redoAction_, "redoAction"},
                                                    {deleteAction_, "deleteAction"},
                                                    {offlineHelpAction_, "offlineHelpAction"},
                                                    {aboutAction_, "aboutAction"}};
  for (auto [action, name] : names) action->setObjectName(name);
}
