/*
 * Owns the terrain builder, the new-project wizard and the help windows, each parented to the main
 * window and given its Ask(). It wires the main window's menu items and signals to them. The
 * builder and the wizard receive this object as their host, and its methods forward their requests
 * to the editor or, for ending, to the main window.
 */
#include "app/ToolWindows.h"

#include <QAction>
#include <QPushButton>

#include "app/FrmMain.h"
#include "builder/ui/FrmTerrainBuilder.h"
#include "help/HelpWindows.h"
#include "project/ui/FrmNew.h"

ToolWindows::ToolWindows(FrmMain& window, Editor& editor)
    : window_(window),
      editor_(editor),
      builder_(std::make_unique<FrmTerrainBuilder>(*this, window.Ask(), &window)),
      wizard_(std::make_unique<FrmNew>(window.Ask(), *this, &window)),
      help_(std::make_unique<HelpWindows>(window.Ask(), &window)) {
  Connect();
}

// The windows are children of the main window: they go here, before it deletes its children.
ToolWindows::~ToolWindows() = default;

void ToolWindows::Connect() {
  FrmTerrainBuilder* builder = builder_.get();
  QObject::connect(window_.MenuNewT, &QAction::triggered, builder, [builder] { builder->ShowBuilder(); });
  // Clicking Picture1 opens the builder with the minimap picture; File > New Terrain opens it
  // without one.
  QObject::connect(&window_, &FrmMain::Picture1Click, builder,
                   [this, builder] { builder->ShowBuilder(window_.MinimapPicture()); });
  // With the builder as context, each change of the editor's heightmap replaces the builder's
  // canvas, and the connection ends if the builder is deleted.
  QObject::connect(&editor_, &Editor::heightmapChanged, builder,
                   [builder](const QImage& picture) { builder->SetCanvas(picture); });

  FrmNew* wizard = wizard_.get();
  QObject::connect(&window_, &FrmMain::WizardRequested, wizard, [wizard] { wizard->ShowWizard(); });

  HelpWindows* help = help_.get();
  // The online help entries are added to the main window's submenu by the help windows themselves.
  help->AddOnlineHelpEntries(window_.MenuHelpOnline);
  QObject::connect(window_.MenuHelp2, &QAction::triggered, &window_, [help] { help->ShowOfflineHelp(); });
  QObject::connect(window_.MenuAbout, &QAction::triggered, &window_, [help] { help->ShowAbout(); });
  QObject::connect(window_.Command11, &QPushButton::clicked, &window_, [help] { help->ShowInstructions(); });
}

bool ToolWindows::CommitCanvas(const QImage& canvas) { return editor_.CommitCanvas(canvas); }

void ToolWindows::HeightmapSavedAs(const std::string& stored) { editor_.HeightmapSavedAs(stored); }

bool ToolWindows::MaySetAsideChanges() { return editor_.MaySetAsideChanges(); }

bool ToolWindows::OpenProject(const std::string& path) { return editor_.OpenProject(path, false); }

// Ending from a tool window takes the same path as File > Exit.
void ToolWindows::EndProcess() { window_.MenuExit_Click(); }
