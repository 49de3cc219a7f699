/*
 * Creates, once, every window that opens from the main window and wires them to the editor.
 * Changes to the undo history, the heightmap and the objects refresh the windows that show them.
 * The Lights, Sculpt, Scatter and Paint windows all claim the 3D view's left button, so showing
 * one hides the other three, and each is placed beside the main window only the first time it is
 * shown. The class also answers the builder, wizard, paint, sculpt and light hosts by passing
 * their requests on to the editor and the tool box.
 */
#include "app/window/ToolWindows.h"

#include <QScreen>
#include <QUndoStack>
#include <QWidget>
#include <algorithm>

#include "app/document/Editor.h"
#include "app/tools/PaintTool.h"
#include "app/tools/ScatterTool.h"
#include "app/tools/SculptTool.h"
#include "app/tools/ToolBox.h"
#include "app/window/ScatterWindowLink.h"
#include "brushes/ui/FrmPaint.h"
#include "brushes/ui/FrmSculpt.h"
#include "builder/ui/FrmTerrainBuilder.h"
#include "help/HelpWindows.h"
#include "platform/BackgroundTask.h"
#include "project/Scene.h"
#include "project/ui/FrmNew.h"
#include "project/ui/FrmScatter.h"
#include "terrain/ELandScape.h"
#include "terrain/ui/FrmLights.h"

// Members are built in the order they are declared. scatterLink_ is declared before scatter_, so
// the link exists when the Scatter window takes a reference to it.
ToolWindows::ToolWindows(MainWindowAccess& window, Editor& editor, ToolBox& tools)
    : window_(window),
      editor_(editor),
      toolBox_(tools),
      builder_(std::make_unique<FrmTerrainBuilder>(*this, window.Ask(), &window.Widget())),
      lights_(std::make_unique<FrmLights>(editor.Lights(), ChooseColourWithDialog, &window.Widget())),
      sculpt_(std::make_unique<FrmSculpt>(tools.Sculpt().Brush(), *this, &window.Widget())),
      scatterLink_(std::make_unique<ScatterWindowLink>(editor, tools, window.Ask())),
      scatter_(std::make_unique<FrmScatter>(*scatterLink_, &window.Widget())),
      paint_(std::make_unique<FrmPaint>(tools.Paint().Brush(), *this, window.Ask(), &window.Widget())),
      wizard_(std::make_unique<FrmNew>(window.Ask(), *this, &window.Widget())),
      help_(std::make_unique<HelpWindows>(window.Ask(), &window.Widget())) {
  // Each connection names the receiving window as its context, so it is dropped when that window
  // is destroyed.
  Connect();
  // Registers this object as the light tool's source for the chosen light and placement height.
  // The destructor clears this before the Lights window goes away.
  tools.Light().SetChoice(this);
}

// The windows are children of the main window: they go here, before it deletes its children.
ToolWindows::~ToolWindows() { toolBox_.Light().SetChoice(nullptr); }

void ToolWindows::Connect() {
  FrmTerrainBuilder* builder = builder_.get();
  QObject::connect(&editor_, &Editor::heightmapChanged, builder,
                   [builder](const QImage& picture) { builder->SetCanvas(picture); });
  // Undo, redo, every change and another project: the window shows the lights as they are now.
  FrmLights* lights = lights_.get();
  // The Lights and Paint windows listen both to the history's index and to object changes, so
  // undo, redo and new edits all refresh them.
  QObject::connect(&editor_.History(), &QUndoStack::indexChanged, lights, [lights] { lights->Refresh(); });
  QObject::connect(&editor_, &Editor::objectsChanged, lights, [lights] { lights->Refresh(); });
  // The project's models offered for scattering follow the objects.
  FrmScatter* scatter = scatter_.get();
  QObject::connect(&editor_, &Editor::objectsChanged, scatter, [scatter] { scatter->Refresh(); });
  FrmPaint* paint = paint_.get();
  QObject::connect(&editor_.History(), &QUndoStack::indexChanged, paint, [paint] { paint->Refresh(); });
  QObject::connect(&editor_, &Editor::objectsChanged, paint, [paint] { paint->Refresh(); });
}

void ToolWindows::ShowBuilder() { builder_->ShowBuilder(); }

void ToolWindows::ShowBuilder(const QImage& picture) { builder_->ShowBuilder(picture); }

void ToolWindows::ShowWizard() { wizard_->ShowWizard(); }

void ToolWindows::PlaceBeside(QWidget& tool, bool& placed) {
  if (placed) return;
  // Beside the main window's right edge, kept on its screen.
  tool.adjustSize();
  const QWidget& main = window_.Widget();
  // The tool's top-left corner starts one pixel right of the main window's frame.
  QPoint at = main.frameGeometry().topRight() + QPoint(1, 0);
  if (QScreen* screen = main.screen()) {
    const QRect room = screen->availableGeometry();
    // std::clamp needs its low bound at or below its high bound; max keeps it so when the tool is
    // wider or taller than the screen. Example: available room from x 0 to 1919, a tool 400 wide
    // and a main window ending at 1800 put the tool at 1519.
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - tool.width())));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - tool.height())));
  }
  tool.move(at);
  // Once placed, the window keeps wherever the user moves it; later calls leave it there.
  placed = true;
}

void ToolWindows::ShowClaimingTool(QWidget& tool, bool& placed) {
  // The left button places lights, sculpts, scatters or paints: one at a time.
  QWidget* const claiming[] = {lights_.get(), sculpt_.get(), scatter_.get(), paint_.get()};
  // Only the other claiming windows are hidden, so showing a window that is already open leaves it
  // open.
  for (QWidget* other : claiming) {
    if (other != &tool) other->hide();
  }
  PlaceBeside(tool, placed);
  tool.show();
  tool.raise();
  // Raising and activating bring back a window that was open but behind others.
  tool.activateWindow();
}

void ToolWindows::ShowLights() {
  // The Lights window is refreshed first so that it shows the current lights when it appears.
  lights_->Refresh();
  ShowClaimingTool(*lights_, lightsPlaced_);
}

void ToolWindows::ShowSculpt() { ShowClaimingTool(*sculpt_, sculptPlaced_); }

void ToolWindows::ShowScatter() { ShowClaimingTool(*scatter_, scatterPlaced_); }

void ToolWindows::ShowPaint() { ShowClaimingTool(*paint_, paintPlaced_); }

bool ToolWindows::CommitCanvas(const QImage& canvas) { return editor_.CommitCanvas(canvas); }

bool ToolWindows::SaveCanvasAs(const QImage& canvas, const std::string& path) {
  return editor_.SaveHeightmapAs(canvas, path);
}

bool ToolWindows::MaySetAsideChanges() { return editor_.MaySetAsideChanges(); }

// The help windows are left enabled, so they stay usable during long work.
void ToolWindows::SetEnabled(bool enabled) {
  QWidget* const windows[] = {builder_.get(), lights_.get(), sculpt_.get(),
                              scatter_.get(), paint_.get(),  wizard_.get()};
  for (QWidget* window : windows) window->setEnabled(enabled);
}

bool ToolWindows::OpenProject(const std::string& path) {
  // A refused open returns false right away, and the wizard stays where it is.
  if (!editor_.OpenProject(path, false)) return false;
  // The project is read on a worker: when that read is cancelled or fails, the wizard that
  // started it comes back, as it stays for an open refused at once.
  auto* once = new QObject(wizard_.get());
  QObject::connect(&editor_.Work(), &BackgroundTask::ended, once, [this, once](bool done) {
    once->deleteLater();
    // done is false when the read was cancelled or failed, and the wizard is shown again.
    if (!done) ShowWizard();
  });
  return true;
}

void ToolWindows::EndProcess() { window_.RequestExit(); }

const GroundLayers& ToolWindows::Layers() const { return editor_.Ground(); }

bool ToolWindows::ChangeLayers(GroundLayers after, const QString& text) {
  return editor_.ChangeGround(std::move(after), text);
}

void ToolWindows::PreviewLayers(GroundLayers layers) { editor_.PreviewGround(std::move(layers)); }

void ToolWindows::EndPreview() { editor_.EndGroundPreview(); }

std::string ToolWindows::TerrainPicture() const {
  const auto& picture = editor_.CurrentScene().Landscape->GetTexture();
  // An empty string means the terrain has no texture.
  return picture ? picture->path : std::string();
}

int ToolWindows::ChosenLayer() const { return toolBox_.Paint().ChosenLayer(); }

void ToolWindows::ChooseLayer(int layer) { toolBox_.Paint().ChooseLayer(layer); }

bool ToolWindows::TerrainHeights(FillGround& ground) const {
  const ELandScape& land = *editor_.CurrentScene().Landscape;
  // An unloaded landscape leaves `ground` untouched and returns false.
  if (!land.IsLoaded()) return false;
  ground.gridSize = land.GridSize();
  // Rows and columns run from 0 to gridSize inclusive, one more than the number of cells, because
  // these are the grid's corners.
  for (int i = 0; i <= ground.gridSize; ++i)
    for (int j = 0; j <= ground.gridSize; ++j) ground.heights[i][j] = land.Mesh().CornerPosition(i, j).y;
  ground.cellSize = land.CellSize();
  return true;
}

void ToolWindows::PaintSwitched(bool on) { toolBox_.Switch(toolBox_.Paint(), on); }

void ToolWindows::SculptSwitched(bool on) { toolBox_.Switch(toolBox_.Sculpt(), on); }

// While the Lights window is hidden no light is chosen, reported as -1.
int ToolWindows::ChosenLight() const { return lights_->isVisible() ? lights_->ChosenLight() : -1; }

float ToolWindows::PlacementHeight() const { return lights_->PlacementHeight(); }

// Tools are matched by address against the tool box's own tools; a tool that matches none of them
// refreshes nothing.
void ToolWindows::ShowToolState(const ViewTool& tool) {
  if (&tool == &toolBox_.Light()) lights_->Refresh();
  if (&tool == &toolBox_.Sculpt()) sculpt_->Refresh();
  if (&tool == &toolBox_.Scatter()) scatter_->Refresh();
  if (&tool == &toolBox_.Paint()) paint_->Refresh();
}
