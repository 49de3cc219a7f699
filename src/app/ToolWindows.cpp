#include "app/ToolWindows.h"

#include <QAction>
#include <QPushButton>

#include "app/FrmMain.h"
#include "builder/FrmTerrainBuilder.h"
#include "help/HelpWindows.h"
#include "project/FrmNew.h"
#include "project/Scene.h"

ToolWindows::ToolWindows(FrmMain& window, ProjectCommands& commands)
    : window_(window),
      builder_(std::make_unique<FrmTerrainBuilder>(*this, window.Ask(), &window)),
      wizard_(std::make_unique<FrmNew>(commands, window.Ask(), *this, &window)),
      help_(std::make_unique<HelpWindows>(window.Ask(), &window)) {
  Connect();
}

// The windows are children of the main window: they go here, before it deletes its children.
ToolWindows::~ToolWindows() = default;

void ToolWindows::Connect() {
  FrmTerrainBuilder* builder = builder_.get();
  QObject::connect(window_.MenuNewT, &QAction::triggered, builder, [builder] { builder->ShowBuilder(); });
  QObject::connect(&window_, &FrmMain::Picture1Click, builder,
                   [this, builder] { builder->ShowBuilder(window_.MinimapPicture()); });

  FrmNew* wizard = wizard_.get();
  QObject::connect(&window_, &FrmMain::WizardRequested, wizard, [wizard] { wizard->ShowWizard(); });

  HelpWindows* help = help_.get();
  help->AddOnlineHelpEntries(window_.MenuHelpOnline);
  QObject::connect(window_.MenuHelp2, &QAction::triggered, &window_, [help] { help->ShowOfflineHelp(); });
  QObject::connect(window_.MenuAbout, &QAction::triggered, &window_, [help] { help->ShowAbout(); });
  QObject::connect(window_.Command11, &QPushButton::clicked, &window_, [help] { help->ShowInstructions(); });
}

std::string ToolWindows::ProjectHeightFile() const {
  return window_.CurrentScene().Project.ProjectHeightFile;
}

void ToolWindows::SetProjectHeightFile(const std::string& stored) {
  window_.CurrentScene().Project.ProjectHeightFile = stored;
}

// Looked up on every call: loading a project replaces the scene's terrain.
ELandScape& ToolWindows::Landscape() { return *window_.CurrentScene().Landscape; }

void ToolWindows::EndProcess() { window_.MenuExit_Click(); }
