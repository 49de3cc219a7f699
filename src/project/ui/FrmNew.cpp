/*
 * Builds the project wizard window by hand at its designed pixel positions and sends its three
 * working buttons to the host. Form_Load runs on the first ShowWizard only: it registers the file
 * associations and loads the two button pictures. The new terrain flow asks in turn for the
 * project file, the heightmap file and a name, writes the new project, and asks the host to open
 * it. The wizard hides only when that open succeeds.
 */
#include "project/ui/FrmNew.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/Dialogs.h"
#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "platform/TextureImage.h"
#include "project/ModAssoc.h"
#include "project/NewTerrainProject.h"
#include "project/ui/WizardHost.h"

namespace {
constexpr const char* Caption = "QORV - Project Wizard Version .1";
constexpr QSize ButtonSize(73, 65);

// A button whose caption wraps inside it, as the designed square buttons need.
QPushButton* SquareButton(const QString& caption, QPoint at, QWidget* parent, const char* name) {
  // The caption sits in a word-wrapped label laid over the button, because a button's own text
  // does not wrap. The label lets mouse events through, so clicks still reach the button.
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  button->setAccessibleName(caption);
  button->setGeometry(QRect(at, ButtonSize));
  auto* label = new QLabel(caption, button);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* layout = new QVBoxLayout(button);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(label);
  return button;
}

// The caption is kept only as the accessible name and tooltip; Form_Load shows it as text when the
// picture can't be read.
QPushButton* PictureButton(const QString& caption, QPoint at, QWidget* parent, const char* name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  button->setAccessibleName(caption);
  button->setToolTip(caption);
  button->setGeometry(QRect(at, ButtonSize));
  return button;
}
}  // namespace

FrmNew::FrmNew(Dialogs& dialogs, WizardHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs),
      host_(host) {
  setObjectName("FrmNew");
  setWindowTitle(Caption);
  QFont small = font();
  small.setPointSizeF(8.25);
  setFont(small);
  setFixedSize(393, 293);
  BuildControls();
}

// Positions are the window's design in pixels (twips / 15).
void FrmNew::BuildControls() {
  auto* title = new QLabel("Qorvane", this);
  title->setObjectName("titleLabel");
  title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont display = title->font();
  display.setPointSize(18);
  display.setBold(true);
  title->setFont(display);
  title->setGeometry(8, 4, 377, 30);

  auto* prompt = new QLabel("I would like to...", this);
  prompt->setObjectName("promptLabel");
  prompt->setGeometry(32, 40, 200, 18);

  newTerrainButton_ = PictureButton("New terrain project", {40, 80}, this, "newTerrainButton");
  openProjectButton_ = PictureButton("Open a project", {264, 168}, this, "openProjectButton");
  // The handlers are public, so they are called through lambdas rather than bound as slots.
  connect(newTerrainButton_, &QPushButton::clicked, this, [this] { newTerrainButton_Click(); });
  connect(openProjectButton_, &QPushButton::clicked, this, [this] { openProjectButton_Click(); });

  // Other kinds of project are planned; their buttons show what is coming.
  SquareButton("Make a New Biped", {264, 80}, this, "newBipedButton")->setEnabled(false);
  SquareButton("Make a New Vehicle", {152, 80}, this, "newVehicleButton")->setEnabled(false);
  SquareButton("Make a New Scenery", {40, 168}, this, "newSceneryButton")->setEnabled(false);
  SquareButton("Make a New Weapon", {152, 168}, this, "newWeaponButton")->setEnabled(false);

  SixteenBit_ = new QCheckBox("16-bit heights (smooth slopes)", this);
  SixteenBit_->setObjectName("SixteenBit");
  SixteenBit_->setToolTip("The new terrain's heightmap holds 65536 levels in place of 256: a 16-bit PNG");
  SixteenBit_->setGeometry(40, 262, 220, 23);

  auto* exit = new QPushButton("Exit QORV", this);
  exit->setObjectName("exitButton");
  exit->setGeometry(280, 262, 97, 23);
  connect(exit, &QPushButton::clicked, this, [this] { exitButton_Click(); });
}

void FrmNew::Form_Load() {
  loaded_ = true;
  // A problem with the associations is shown, and loading goes on.
  if (std::optional<std::string> problem = AssociateProjectFiles()) {
    dialogs_.MessageBox(*problem, Caption);
  }
  const std::pair<QPushButton*, const char*> pictures[] = {
      {newTerrainButton_, "\\appfiles\\terrainbutton.bmp"},
      {openProjectButton_, "\\appfiles\\openbutton.bmp"}};
  for (const auto& [button, stored] : pictures) {
    try {
      const QImage picture = ReadTextureImage(ResolveStoredPath(stored));
      button->setIcon(QPixmap::fromImage(picture));
      // The icon gets 3 pixels to spare on each side: a 100x50 picture is shown at 67x50 within
      // the 73x65 button.
      button->setIconSize(picture.size().boundedTo(ButtonSize - QSize(6, 6)));
    } catch (const FileError& error) {
      // Without its picture the button still works; it says what it does instead.
      button->setText(button->accessibleName());
      button->setToolTip(QString::fromStdString(error.what()));
    }
  }
}

void FrmNew::ShowWizard() {
  // loaded_ makes the associations and pictures happen on the first showing only.
  if (!loaded_) Form_Load();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    // Centres the whole frame, title bar included, in the part of the screen left free. With no
    // primary screen the window stays where it was.
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  show();
  raise();
  activateWindow();
}

std::string FrmNew::AskProjectName() {
  for (;;) {
    // A cancelled prompt gives the empty name.
    std::string name = dialogs_.InputBox("Enter A Project Name", "QORV - Save Project");
    // A name is refused while it holds a double quote, because the project file stores the name as
    // quoted text and a quote would cut it short when read back.
    if (name.find('"') == std::string::npos) return name;
    dialogs_.MessageBox("A project name cannot contain a double quote (\"). Enter the name without it.",
                        "QORV - Save Project");
  }
}

void FrmNew::newTerrainButton_Click() {
  // Nothing happens when the host won't let the open project's changes go.
  if (!host_.MaySetAsideChanges()) return;
  const std::string folder = ProgramFolder();
  const std::string project = dialogs_.SaveFile({"New QORV Project", "QORV Project|*.qorv", folder, ""});
  if (project.empty()) return;
  // The check box is read after the project file is chosen, and it decides the heightmap prompt's
  // filter: a 16-bit PNG or a 256-level .hmp.
  const bool sixteenBit = SixteenBit_->isChecked();
  const std::string heightmap =
      dialogs_.SaveFile({"New TB HeightMap", sixteenBit ? "16-bit PNG|*.png" : "TB HMP|*.hmp", folder, ""});
  // Cancelling either file prompt ends the flow before anything is written. A cancelled name
  // prompt does not, and the project gets the empty name.
  if (heightmap.empty()) return;
  const std::string name = AskProjectName();
  try {
    // A FileError from writing leaves no project to open, so the wizard reports it and stays as it
    // is.
    WriteNewTerrainProject(project, heightmap, name, sixteenBit);
  } catch (const FileError& error) {
    dialogs_.MessageBox(
        "Error saving file: " + std::string(error.what()) + "\n\nThe new project was not made.", Caption);
    return;
  }
  // The commands report a failed load themselves; the wizard then stays open.
  if (host_.OpenProject(project)) hide();
}

void FrmNew::openProjectButton_Click() {
  if (!host_.MaySetAsideChanges()) return;
  // The wizard is hidden before OpenProject is called with an empty path, and this handler does
  // not show it again, whatever that call returns.
  hide();
  host_.OpenProject("");
}

// Ends the program through the host at once, with no check here for unsaved changes.
void FrmNew::exitButton_Click() { host_.EndProcess(); }
