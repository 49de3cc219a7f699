// The window's controls where the design puts them. Positions and sizes are designed in twips
// and shown at 15 twips per pixel.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include "app/FrmMain.h"
#include "app/WrappedTextButton.h"
#include "engine/VectorMath.h"
#include "platform/ProgramFolder.h"

namespace {
// The ratio is fixed, so the layout does not follow the screen's DPI.
constexpr double TwipsPerPixel = 15;
const QColor ScrollBarColor(200, 200, 200);
const QColor LightGrey(192, 192, 192);
const QColor Grey(128, 128, 128);

// With whole twips the quotient never ends in exactly .5, so this rounds to the nearest pixel: 120
// twips give 8 px, 9495 give 633, and 7 give 0.
int Px(int twips) { return static_cast<int>(RoundHalfEven(twips / TwipsPerPixel)); }

template <typename W>
W* Place(W* widget, int left, int top, int width, int height) {
  // The geometry is relative to the parent, and the widget is returned so that callers can chain
  // calls on it.
  widget->setGeometry(Px(left), Px(top), Px(width), Px(height));
  return widget;
}

// Both the Window and Button roles are set, so frames, labels and buttons all take the colour.
// autoFillBackground is needed for the Window colour to be painted at all.
void Fill(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, color);
  palette.setColor(QPalette::Button, color);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// Captions sit at the top left and wrap inside the designed box instead of being centred on one
// line.
QLabel* Label(QWidget* parent, const char* name, const QString& caption, int l, int t, int w, int h) {
  auto* label = Place(new QLabel(caption, parent), l, t, w, h);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(true);
  return label;
}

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
  // The tick spacing and page step are a tenth of the number of values: 1..30000 gives 3000,
  // 1..1000 gives 100, and 1..100 gives 10.
  slider->setTickInterval((max - min + 1) / 10);
  slider->setPageStep((max - min + 1) / 10);
  // Upright sliders start at the top.
  if (orientation == Qt::Vertical) {
    slider->setInvertedAppearance(true);
    // Inverting the controls as well keeps the arrow keys and the wheel moving the handle the way
    // it appears.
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

// Every widget is placed on `client`, whose fixed size is 880 × 664 px. ShowCommandPicture is
// called only after Command8 exists.
void FrmMain::BuildControls() {
  setWindowTitle("Qorvane - Unsaved Project");
  setWindowIcon(QIcon(QString::fromStdString(ResolveStoredPath("\\qorvproject.ico"))));
  QFont arial("Arial");
  arial.setPointSizeF(8.25);
  setFont(arial);

  auto* client = new QWidget(this);
  client->setObjectName("client");
  client->setFixedSize(Px(13200), Px(9960));
  Fill(client, ScrollBarColor);
  setCentralWidget(client);

  // The view is a 633 px square at (8, 8).
  GameView = Place(new QWidget(client), 120, 120, 9495, 9495);
  GameView->setObjectName("GameView");
  Fill(GameView, Qt::black);
  GameView->setMouseTracking(true);
  // A click in the view takes the keyboard focus, so that Space flies up instead of pressing the
  // button clicked last.
  GameView->setFocusPolicy(Qt::ClickFocus);

  // The zoom slider spans 1..30000 and starts at 1000; the speed slider spans 1..1000 and starts
  // at 30.
  Slider1 =
      Slider(client, "Slider1", Qt::Vertical, 1, 30000, 1000, "Camera Zoom (Out)", 9720, 120, 495, 6855);
  Slider2 = Slider(client, "Slider2", Qt::Vertical, 1, 1000, 30, "Camera Speed ", 10320, 120, 495, 6855);

  Label2 = Label(client, "Label2", "Models in project:", 10920, 0, 2175, 255);
  ObjectList = Place(new QListWidget(client), 10920, 240, 2175, 2790);
  ObjectList->setObjectName("ObjectList");
  TrianglesList = Place(new QComboBox(client), 10920, 3120, 2175, 330);
  TrianglesList->setObjectName("TrianglesList");
  // NoInsert keeps typed text from ever becoming an item, and "Triangles" is real editable text
  // rather than a placeholder.
  TrianglesList->setEditable(true);
  TrianglesList->setInsertPolicy(QComboBox::NoInsert);
  TrianglesList->lineEdit()->setText("Triangles");
  Label5 = Label(client, "Label5", "Label5", 10920, 3480, 2175, 615);
  Command2 = Button(client, "Command2", "Deselect", 10920, 4080, 1455, 255);
  Command9 = Button(client, "Command9", "JMS .1", 12360, 4080, 615, 255);
  Command11 = Button(client, "Command11", "Click Me Please!", 10920, 4320, 2055, 255);
  Command12 = Button(client, "Command12", "Terrain Model", 10920, 4560, 1455, 255);
  Command13 = Button(client, "Command13", "JMS .2", 12360, 4560, 615, 255);
  Label3 = Label(client, "Label3", "X,Y On disp", 10920, 4800, 1455, 255);
  Label7 = Label(client, "Label7", "Label7", 10920, 5040, 1695, 255);

  Label8 = Label(client, "Label8", "Move selected object:", 11040, 6960, 1815, 255);
  Command1 = Button(client, "Command1", "x", 11040, 7200, 495, 375);
  Command4 = Button(client, "Command4", "y", 11520, 7200, 495, 375);
  Command6 = Button(client, "Command6", "z", 12000, 7200, 495, 375);
  Command3 = Button(client, "Command3", "-x", 11040, 7560, 495, 375);
  Command5 = Button(client, "Command5", "-y", 11520, 7560, 495, 375);
  Command7 = Button(client, "Command7", "-z", 12000, 7560, 495, 375);
  Label9 = Label(client, "Label9", "How much?", 11040, 7920, 1215, 255);
  Slider3 =
      Slider(client, "Slider3", Qt::Horizontal, 1, 100, 1, "Object Moving Speed", 11040, 8160, 2055, 375);

  fMenu = Frame(client, "fMenu", LightGrey, 9720, 7080, 1215, 375);
  cExit = Button(fMenu, "cExit", "Exit", 0, 0, 1215, 255);
  // cReturn starts 48 px into the 81 px frame and is 89 px wide, so only its first 33 px show.
  cReturn = Button(fMenu, "cReturn", "Start", 720, 0, 1335, 255);
  Fill(cExit, LightGrey);
  Fill(cReturn, LightGrey);
  // The two overlap as designed; Continue lies on top, and each caption starts at the left so
  // that as much of it as the frame shows can be read.
  cExit->setStyleSheet("text-align: left; padding-left: 6px");
  cReturn->setStyleSheet("text-align: left; padding-left: 3px");
  cReturn->setToolTip("Continue");
  cShadows = Place(new QCheckBox("Use Shadows", fMenu), 8400, 6960, 1095, 450);
  cShadows->setObjectName("cShadows");
  cShadows->setStyleSheet("color: white");
  cShadows->setFocusPolicy(Qt::NoFocus);
  Fill(cShadows, LightGrey);
  Shape3 = Frame(fMenu, "Shape3", Qt::black, 0, 10200, 735, 735);
  attack = new QTimer(fMenu);
  attack->setObjectName("attack");
  // The interval is set here, but the timer is not started.
  attack->setInterval(120);

  CmdOpen = Button(client, "CmdOpen", "Add Object", 9720, 7440, 1215, 255);
  Fill(CmdOpen, Grey);
  // UpdateReadouts overwrites these "Label4" captions on the first mouse move.
  directionaaa = Label(client, "directionaaa", "Label4", 9720, 7800, 1215, 375);
  Label4 = Label(client, "Label4", "Label4", 9720, 8160, 1215, 375);

  // Picture1 is an 80 px black square; its clicks are detected in eventFilter.
  Picture1 = PictureBox(client, "Picture1", 9840, 8640, 1200, 1200);
  Picture1->setCursor(Qt::PointingHandCursor);
  // Command10 is 17 × 81 px, tall and narrow, hence the wrapping button.
  Command10 = Button<WrappedTextButton>(client, "Command10", "J M S", 11400, 8640, 255, 1215);
  Command8 = Place(new QToolButton(client), 11760, 8640, 1335, 1215);
  Command8->setObjectName("Command8");
  Command8->setText("STOP");
  Command8->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  ShowCommandPicture("\\AppFiles\\stop.gif");

  // The loading banner is 441 × 17 px across the bottom of the client area and starts hidden.
  fLoading = Frame(client, "fLoading", QColor(0, 0, 255), 0, 9720, 6615, 255);
  fLoading->hide();
  lLoading = Label(fLoading, "lLoading", "Loading...", 120, 0, 6495, 255);
  QFont banner("Arial", 12, QFont::Bold);
  lLoading->setFont(banner);
  lLoading->setStyleSheet("color: white; background: transparent");
  lLoading->setWordWrap(false);
  Label1 = Label(client, "Label1", "  QORV v 0.3  by the Qorvane team", 6600, 9720, 3015, 255);
  Label1->setWordWrap(false);

  // Below the client area: kept for what they hold, never seen.
  Text2 = Place(new QPlainTextEdit(client), 6960, 10080, 2175, 855);
  Text2->setObjectName("Text2");
  // It holds the export's column separator; keyboard focus must never reach it.
  Text2->setFocusPolicy(Qt::NoFocus);
  Label6 = Label(
      client, "Label6",
      "Hey! What are you doing down here? This stuff is back from when the engine was used in a game...",
      1200, 10440, 3855, 495);
  // HMap lies far outside the client area and is hidden as well.
  HMap = PictureBox(client, "HMap", 16320, 12720, 5415, 5055);
  QFont sansSerif("MS Sans Serif");
  sansSerif.setPointSizeF(8.25);
  HMap->setFont(sansSerif);
  HMap->hide();

  LightTim = new QTimer(this);
  LightTim->setObjectName("LightTim");
  LightTim->setInterval(20);
  // LightTime grows by one about every 20 ms, and the timer starts as soon as the controls are
  // built.
  connect(LightTim, &QTimer::timeout, this, [this] { LightTime += 1; });
  LightTim->start();

  // A fixed window: no resizing, no minimise or maximise box.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
}

void FrmMain::BuildMenus() {
  QMenuBar* bar = menuBar();
  MenuFile = bar->addMenu("&File");
  MenuFile->setObjectName("MenuFile");
  MenuNew = MenuFile->addMenu("&New");
  MenuNew->setObjectName("MenuNew");
  MenuNewT = MenuNew->addAction("New &Terrain");
  MenuNewM = MenuNew->addAction("New &Model");
  MenuNewS = MenuNew->addAction("New &Schematic");
  MenuSavea = MenuFile->addAction("S&ave");
  MenuSave = MenuFile->addAction("&Save As");
  MenuSave->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F2));
  MenOpen = MenuFile->addAction("&Open");
  MenOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F3));
  MenuRecent = MenuFile->addMenu("&Recent Projects");
  MenuRecent->setObjectName("MenuRecent");
  MenuOpen = MenuFile->addAction("&Add Object");
  MenuExit = MenuFile->addAction("&Exit");
  MenuExit->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));

  MenuEdit = bar->addMenu("&Edit");
  MenuEdit->setObjectName("MenuEdit");
  MenuUndo = MenuEdit->addAction("Undo");
  MenuUndo->setShortcut(QKeySequence::Undo);
  MenuRedo = MenuEdit->addAction("Redo");
  // Redo takes both Ctrl+Y and Ctrl+Shift+Z.
  MenuRedo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  MenuEdit->addSeparator();
  MenuDelete = MenuEdit->addAction("Delete Object");
  MenuDelete->setShortcut(QKeySequence::Delete);
  MenuLights = MenuEdit->addAction("&Lights...");
  MenuLights->setObjectName("MenuLights");

  MenuHelp = bar->addMenu("&Help");
  MenuHelp->setObjectName("MenuHelp");
  MenuHelpOnline = MenuHelp->addMenu("&Online Help");
  MenuHelpOnline->setObjectName("MenuHelpOnline");
  MenuHelp2 = MenuHelp->addAction("O&ffline Help");
  MenuAbout = MenuHelp->addAction("&About");

  const std::pair<QAction*, const char*> names[] = {
      {MenuNewT, "MenuNewT"},  {MenuNewM, "MenuNewM"}, {MenuNewS, "MenuNewS"},     {MenuSavea, "MenuSavea"},
      {MenuSave, "MenuSave"},  {MenOpen, "MenOpen"},   {MenuOpen, "MenuOpen"},     {MenuExit, "MenuExit"},
      {MenuUndo, "MenuUndo"},  {MenuRedo, "MenuRedo"}, {MenuDelete, "MenuDelete"}, {MenuHelp2, "MenuHelp2"},
      {MenuAbout, "MenuAbout"}};
  // Actions from addAction get their object names in one pass here; the menus were named as they
  // were made.
  for (auto [action, name] : names) action->setObjectName(name);
}
