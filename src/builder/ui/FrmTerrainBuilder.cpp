/*
 * The builder window keeps two LevelPictures: an 81-square canvas and a 33-square brush. Moving
 * the mouse over the canvas box with no button held redraws the front and side height profiles for
 * the row and column under the pointer. With the left button held, each move stamps the brush and
 * redraws. Releasing a button hands the canvas to the host, and so does Ok. The hill and pit
 * thumbnails are read the first time the window is shown. A click on either thumbnail reads that
 * brush in full and marks the thumbnail with a border. A file that cannot be read is reported
 * through dialogs, naming what was kept, and the window goes on.
 */
#include "builder/ui/FrmTerrainBuilder.h"

#include <QLabel>
#include <QPushButton>
#include <utility>

#include "builder/BrushPainting.h"
#include "builder/HeightProfiles.h"
#include "builder/ui/BuilderWindowHost.h"
#include "builder/ui/PictureBox.h"
#include "platform/Dialogs.h"
#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "platform/TextureImage.h"

namespace {
constexpr const char* Title = "Terrain Builder";
constexpr int ThumbnailSize = 32;
constexpr int ThumbnailMargin = 2;  // room for the border that marks the chosen brush

QLabel* MakeLabel(const QString& text, QRect geometry, QWidget* parent, const char* name) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  return label;
}

QPushButton* MakeButton(const QString& text, QRect geometry, QWidget* parent, const char* name) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setGeometry(geometry);
  return button;
}
}  // namespace

FrmTerrainBuilder::FrmTerrainBuilder(BuilderWindowHost& host, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      host_(host),
      dialogs_(dialogs) {
  setObjectName("FrmTerrainBuilder");
  setWindowTitle(Title);
  QFont small = font();
  small.setPointSizeF(8.25);
  setFont(small);
  // The window has a fixed size because every control below is placed by absolute geometry inside
  // it.
  setFixedSize(208, 160);
  BuildControls();
  CanvasChanged();
}

// Positions are the window's design in pixels (twips / 15).
void FrmTerrainBuilder::BuildControls() {
  QLabel* title = MakeLabel("TerrainBuilder", {72, 3, 130, 18}, this, "titleLabel");
  QFont titleFont = title->font();
  titleFont.setBold(true);
  titleFont.setItalic(true);
  titleFont.setPointSizeF(10);
  title->setFont(titleFont);

  connect(MakeButton("Open", {8, 8, 56, 16}, this, "CmdOpen"), &QPushButton::clicked, this,
          [this] { CmdOpen_Click(); });
  connect(MakeButton("Brush", {8, 24, 56, 16}, this, "CmdBrush"), &QPushButton::clicked, this,
          [this] { CmdBrush_Click(); });
  connect(MakeButton("Save", {8, 40, 56, 16}, this, "CmdSave"), &QPushButton::clicked, this,
          [this] { CmdSave_Click(); });
  connect(MakeButton("Ok", {80, 120, 36, 24}, this, "CmdOk"), &QPushButton::clicked, this,
          [this] { CmdOk_Click(); });

  MakeLabel("Brushes", {8, 62, 60, 16}, this, "brushesLabel");
  MakeLabel(" Hill", {44, 90, 30, 16}, this, "hillLabel");
  MakeLabel(" Pit", {44, 130, 30, 16}, this, "pitLabel");

  const QSize thumbnail(ThumbnailSize, ThumbnailSize);
  hill_ = new PictureBox(thumbnail, ThumbnailMargin, this);
  hill_->setObjectName("hill");
  // The box sits one margin up and to the left, so the picture itself lands at the designed y of
  // 80 (box at 78) with room for the border around it.
  hill_->move(8, 80 - ThumbnailMargin);
  hill_->OnMouseUp = [this] { hill_Click(); };
  pit_ = new PictureBox(thumbnail, ThumbnailMargin, this);
  pit_->setObjectName("pit");
  pit_->move(8, 120 - ThumbnailMargin);
  pit_->OnMouseUp = [this] { pit_Click(); };

  // The side profile is ProfileDepth wide and CanvasSize tall, with its top at y 24 like the
  // canvas, so its rows line up with the canvas's rows. The front profile starts at x 120 like the
  // canvas, so its columns line up with the canvas's columns.
  side_ = new PictureBox({ProfileDepth, CanvasSize}, 0, this);
  side_->setObjectName("side");
  side_->move(72, 24);
  front_ = new PictureBox({CanvasSize, ProfileDepth}, 0, this);
  front_->setObjectName("front");
  front_->move(120, 112);

  canvasBox_ = new PictureBox({CanvasSize, CanvasSize}, 0, this);
  canvasBox_->setObjectName("canvasBox");
  canvasBox_->move(120, 24);
  canvasBox_->setCursor(Qt::CrossCursor);
  // The canvas box has no margin, so the point it reports is the canvas pixel itself.
  canvasBox_->OnMouseMove = [this](Qt::MouseButtons buttons, QPoint p) {
    canvasBox_MouseMove(buttons, p.x(), p.y());
  };
  canvasBox_->OnMouseUp = [this] { canvasBox_MouseUp(); };

  // Beyond the window's right edge, as designed: the colour value under the mouse.
  colourValueLabel_ = MakeLabel("", {240, 128, 60, 16}, this, "colourValueLabel");
}

// loaded_ is set before the reads, so a thumbnail that fails is not tried again on later shows.
// Each stored path is resolved against the program folder.
void FrmTerrainBuilder::Form_Load() {
  loaded_ = true;
  const std::pair<PictureBox*, const char*> thumbnails[] = {{hill_, "\\brushes\\hilltn.bmp"},
                                                            {pit_, "\\brushes\\pittn.bmp"}};
  for (const auto& [box, stored] : thumbnails) {
    try {
      box->SetPicture(ReadTextureImage(ResolveStoredPath(stored)));
    } catch (const FileError& error) {
      ShowProblem(error, "The brush button stays blank; the brush can still be opened with \"Brush\".");
    }
  }
}

void FrmTerrainBuilder::ShowBuilder() {
  // The thumbnails are read on the first show only.
  if (!loaded_) Form_Load();
  show();
  raise();
  activateWindow();
}

void FrmTerrainBuilder::ShowBuilder(const QImage& minimapPicture) {
  ShowBuilder();
  // The picture is set after the window is shown, so the first show's thumbnail reads come before
  // the canvas changes.
  SetCanvas(minimapPicture);
}

void FrmTerrainBuilder::SetCanvas(const QImage& picture) {
  canvas_.SetPicture(picture);
  CanvasChanged();
}

void FrmTerrainBuilder::CanvasChanged() { canvasBox_->SetPicture(canvas_.Image()); }

void FrmTerrainBuilder::canvasBox_MouseMove(Qt::MouseButtons buttons, int X, int Y) {
  colourValueLabel_->setText(QString::number(canvas_.ColourValue(X, Y)));
  // Only moves with no button, or with the left button alone, act; any other combination of
  // buttons only updates the value label. Profiles are drawn only inside the canvas, while
  // painting goes on for every point reported during a drag.
  if (buttons == Qt::NoButton) {
    if (!canvas_.Contains(X, Y)) return;
    front_->SetPicture(FrontProfile(canvas_, Y));
    side_->SetPicture(SideProfile(canvas_, X));
  } else if (buttons == Qt::LeftButton) {
    PaintBrush(canvas_, brush_, X, Y);
    CanvasChanged();
  }
}

// Every release commits the canvas; unlike Ok, a stroke the host does not keep changes nothing
// here.
void FrmTerrainBuilder::canvasBox_MouseUp() { host_.CommitCanvas(canvas_.Image()); }

void FrmTerrainBuilder::CmdOk_Click() {
  // Hidden before the terrain is rebuilt; a canvas the editor did not keep shows the window
  // again, so nothing painted is lost.
  hide();
  if (!host_.CommitCanvas(canvas_.Image())) ShowBuilder();
}

// The border moves to the clicked thumbnail before the read, so it is marked even when the read
// fails and the brush stays as it was.
void FrmTerrainBuilder::ChooseBrushFile(const std::string& stored, PictureBox* marked) {
  hill_->SetBorder(marked == hill_);
  pit_->SetBorder(marked == pit_);
  const std::string path = ResolveStoredPath(stored);
  try {
    brush_.SetPicture(ReadTextureImage(path));
  } catch (const FileError& error) {
    ShowProblem(error, "The brush was left as it was.");
  }
}

void FrmTerrainBuilder::hill_Click() { ChooseBrushFile("\\brushes\\hill.bmp", hill_); }

void FrmTerrainBuilder::pit_Click() { ChooseBrushFile("\\brushes\\pit.bmp", pit_); }

void FrmTerrainBuilder::CmdBrush_Click() {
  const std::string path = dialogs_.OpenFile({});
  // An empty path clears the brush rather than leaving it as it was.
  if (path.empty()) {
    brush_.Clear();
    return;
  }
  try {
    brush_.SetPicture(ReadTextureImage(path));
  } catch (const FileError& error) {
    ShowProblem(error, "The brush was left as it was.");
  }
}

void FrmTerrainBuilder::CmdOpen_Click() {
  const std::string path = dialogs_.OpenFile({});
  if (path.empty()) {
    // An empty path clears the canvas. CanvasChanged runs in every case, including a failed read,
    // which simply redraws the unchanged canvas.
    canvas_.Clear();
  } else {
    try {
      canvas_.SetPicture(ReadTextureImage(path));
    } catch (const FileError& error) {
      ShowProblem(error, "The canvas was left as it was.");
    }
  }
  CanvasChanged();
}

void FrmTerrainBuilder::CmdSave_Click() {
  // Nothing is written without a path; the host does the writing.
  const std::string path = dialogs_.SaveFile({});
  if (!path.empty()) host_.SaveCanvasAs(canvas_.Image(), path);
}

void FrmTerrainBuilder::ShowProblem(const FileError& error, const std::string& outcome) {
  // The message is the error's text, a blank line, then what was kept, under the window's title.
  dialogs_.MessageBox(std::string(error.what()) + "\n\n" + outcome, Title);
}
