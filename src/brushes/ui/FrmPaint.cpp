/*
 * The Paint tool window keeps no layers of its own. Every view reads the host's layers and chosen
 * layer, and every edit copies the layers, changes the copy and hands it to the host through
 * Change as one named step, then redraws with Refresh. Layer 0 is the terrain's own texture, kept
 * outside the list of added layers 1..size, which the window lists topmost first. refreshing_
 * mutes control handlers while Refresh rewrites the controls, so redrawing doesn't feed back into
 * the brush or the host. Showing the window chooses the topmost layer and switches painting on;
 * hiding switches it off.
 */
#include "brushes/ui/FrmPaint.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <filesystem>

#include "brushes/GroundPaint.h"
#include "brushes/ui/FrmFillLayer.h"
#include "platform/Dialogs.h"
#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "platform/TextureImage.h"
#include "terrain/WeightMapFile.h"

namespace {
// Each name's index is cast straight to SculptFalloff, so this order must follow that enum's.
constexpr const char* FalloffNames[] = {"Smooth", "Linear", "Sharp", "Constant"};
constexpr int ThumbnailSize = 32;

// The picture at `path` (a full path) as a thumbnail; grey when it cannot be read.
QIcon Thumbnail(const std::string& path) {
  QImage picture(ThumbnailSize, ThumbnailSize, QImage::Format_RGB32);
  picture.fill(Qt::gray);
  // An empty path skips reading and stays grey.
  if (!path.empty()) {
    try {
      // The picture is stretched to the square, not cropped.
      picture = ReadTextureImage(path).scaled(ThumbnailSize, ThumbnailSize);
    } catch (const FileError&) {
      // Drawn grey, as the ground draws it; the problem was listed when the project opened.
    }
  }
  return QIcon(QPixmap::fromImage(picture));
}

// Keeps the text after the last slash or backslash, so a stored path of either style shows as its
// file name: "a/b\\c.png" gives "c.png".
QString FileNameOf(const std::string& stored) {
  const std::size_t slash = stored.find_last_of("\\/");
  return QString::fromStdString(slash == std::string::npos ? stored : stored.substr(slash + 1));
}
}  // namespace

FrmPaint::FrmPaint(GroundBrush& brush, PaintWindowHost& host, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      brush_(brush),
      host_(host),
      dialogs_(dialogs) {
  setWindowTitle(Title);
  BuildControls();
  Refresh();
}

QPushButton* FrmPaint::Button(const char* name, const char* text) {
  auto* button = new QPushButton(text, this);
  button->setObjectName(name);
  return button;
}

void FrmPaint::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  list_ = new QListWidget(this);
  list_->setObjectName("Layers");
  list_->setIconSize(QSize(ThumbnailSize, ThumbnailSize));
  // Picking a row chooses its layer on the host. The rows Refresh sets itself are ignored, and so
  // is -1, which the list reports when it is cleared.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (refreshing_ || row < 0) return;
    host_.ChooseLayer(LayerOfRow(row));
    Refresh();
  });
  layout->addWidget(list_);

  auto* buttons = new QGridLayout;
  QPushButton* add = Button("AddLayer", "&Add Layer...");
  remove_ = Button("RemoveLayer", "&Remove Layer");
  up_ = Button("MoveUp", "Move &Up");
  down_ = Button("MoveDown", "Move &Down");
  import_ = Button("ImportWeights", "&Import Weights...");
  fill_ = Button("Fill", "&Fill by slope and height...");
  connect(add, &QPushButton::clicked, this, &FrmPaint::AddLayer_Click);
  connect(remove_, &QPushButton::clicked, this, &FrmPaint::RemoveLayer_Click);
  // Up adds one to the layer number, because the topmost layer has the highest number.
  connect(up_, &QPushButton::clicked, this, [this] { Move_Click(1); });
  connect(down_, &QPushButton::clicked, this, [this] { Move_Click(-1); });
  connect(import_, &QPushButton::clicked, this, &FrmPaint::ImportWeights_Click);
  connect(fill_, &QPushButton::clicked, this, &FrmPaint::Fill_Click);
  buttons->addWidget(add, 0, 0);
  buttons->addWidget(remove_, 0, 1);
  buttons->addWidget(up_, 1, 0);
  buttons->addWidget(down_, 1, 1);
  buttons->addWidget(import_, 2, 0);
  buttons->addWidget(fill_, 2, 1);
  layout->addLayout(buttons);

  auto* form = new QFormLayout;
  tiling_ = new QDoubleSpinBox(this);
  tiling_->setObjectName("Tiling");
  tiling_->setRange(0.01, 1000);
  tiling_->setDecimals(2);
  connect(tiling_, &QDoubleSpinBox::editingFinished, this, &FrmPaint::Tiling_Edited);
  form->addRow("&Tiling (repeats):", tiling_);
  // Size and strength write into the brush member at once, except while Refresh is setting them.
  auto number = [&](const char* name, int low, int high, int GroundBrush::*member) {
    auto* box = new QSpinBox(this);
    box->setObjectName(name);
    box->setRange(low, high);
    connect(box, &QSpinBox::valueChanged, this, [this, member](int value) {
      if (!refreshing_) brush_.*member = value;
    });
    return box;
  };
  size_ = number("Size", GroundBrush::MinRadius, GroundBrush::MaxRadius, &GroundBrush::radius);
  strength_ = number("Strength", GroundBrush::MinStrength, GroundBrush::MaxStrength, &GroundBrush::strength);
  form->addRow("Si&ze (cells):", size_);
  form->addRow("S&trength (%):", strength_);
  falloff_ = new QComboBox(this);
  falloff_->setObjectName("Falloff");
  for (const char* name : FalloffNames) falloff_->addItem(name);
  // activated fires only on the user's choice, not on Refresh's setCurrentIndex, so no refreshing_
  // check is needed.
  connect(falloff_, &QComboBox::activated, this,
          [this](int index) { brush_.falloff = static_cast<SculptFalloff>(index); });
  form->addRow("F&alloff:", falloff_);
  layout->addLayout(form);

  auto* note = new QLabel(
      "Drag with the left button in the 3D view to paint the chosen layer. [ ] size, - = strength, Ctrl "
      "erases, Shift smooths.",
      this);
  note->setWordWrap(true);
  layout->addWidget(note);
}

// The list shows the topmost layer first and layer 0 (the terrain's texture) last.
int FrmPaint::LayerOfRow(int row) const { return static_cast<int>(host_.Layers().size()) - row; }
// Row r shows layer size - r: with 3 added layers, row 0 is layer 3 and row 3 is layer 0. The
// mapping is its own inverse.
int FrmPaint::RowOfLayer(int layer) const { return static_cast<int>(host_.Layers().size()) - layer; }

void FrmPaint::Refresh() {
  refreshing_ = true;
  const GroundLayers& layers = host_.Layers();
  const int count = static_cast<int>(layers.size());
  // A chosen layer past the end of the list is pulled back to the topmost.
  if (host_.ChosenLayer() > count) host_.ChooseLayer(count);
  const int chosen = host_.ChosenLayer();
  list_->clear();
  // Rows are added from the topmost layer down to 0, which is the order RowOfLayer assumes.
  for (int layer = count; layer >= 0; --layer) {
    const bool own = layer == 0;
    // Layer 0's picture comes from the host; layer n is layers[n - 1], because added layers are
    // stored from index 0.
    const std::string picture = own ? host_.TerrainPicture() : ResolveStoredPath(layers[layer - 1].texture);
    const QString name = own ? QString("Terrain texture") : FileNameOf(layers[layer - 1].texture);
    list_->addItem(new QListWidgetItem(Thumbnail(picture), QString("%1: %2").arg(layer).arg(name)));
  }
  list_->setCurrentRow(RowOfLayer(chosen));
  // Layer 0 can't be removed, tiled, imported into or moved. Up stops at the topmost layer, and
  // Down stops at layer 1 because layer 0 stays at the bottom.
  const bool added = chosen >= 1;
  remove_->setEnabled(added);
  up_->setEnabled(added && chosen < count);
  down_->setEnabled(chosen > 1);
  import_->setEnabled(added);
  tiling_->setEnabled(added);
  // Layer 0 shows a tiling of 1, disabled.
  tiling_->setValue(added ? layers[chosen - 1].tiling : 1);
  size_->setValue(brush_.radius);
  strength_->setValue(brush_.strength);
  falloff_->setCurrentIndex(static_cast<int>(brush_.falloff));
  refreshing_ = false;
}

// Refresh runs whether or not the host kept the change, so the controls show the host's layers
// either way; the chosen layer moves only when the change was kept.
bool FrmPaint::Change(GroundLayers after, const QString& text, int chosen) {
  const bool kept = host_.ChangeLayers(std::move(after), text);
  if (kept) host_.ChooseLayer(chosen);
  Refresh();
  return kept;
}

void FrmPaint::AddLayer_Click() {
  GroundLayers after = host_.Layers();
  // MaxAddedLayers counts added layers only, since layer 0 is not in `after`.
  if (static_cast<int>(after.size()) >= MaxAddedLayers) {
    dialogs_.MessageBox("The ground holds at most " + std::to_string(MaxAddedLayers) +
                            " layers besides the terrain's texture. Remove one to add another.",
                        Title);
    return;
  }
  const std::string path = dialogs_.OpenFile({"Add Layer", PictureFilter, ProgramFolder(), {}});
  // An empty path adds nothing.
  if (path.empty()) return;
  try {
    // The file is read only to check that it can be read; the picture is dropped and only its
    // stored path is kept.
    ReadTextureImage(path);
  } catch (const FileError& e) {
    dialogs_.MessageBox(std::string(e.what()) + "\n\nNo layer was added.", Title);
    return;
  }
  after.push_back(GroundLayer{StoredPathFor(path)});
  const int added = static_cast<int>(after.size());
  // The new layer goes last in the list, so it is the topmost, and it becomes the chosen layer.
  Change(std::move(after), "Add Layer", added);
}

void FrmPaint::RemoveLayer_Click() {
  const int chosen = host_.ChosenLayer();
  GroundLayers after = host_.Layers();
  // Refuses layer 0 and a chosen layer past the end.
  if (chosen < 1 || chosen > static_cast<int>(after.size())) return;
  after.erase(after.begin() + (chosen - 1));
  // The layer below becomes the chosen one; removing layer 1 chooses the terrain's texture, 0.
  Change(std::move(after), "Remove Layer", chosen - 1);
}

void FrmPaint::Move_Click(int by) {
  const int chosen = host_.ChosenLayer(), to = chosen + by;
  GroundLayers after = host_.Layers();
  // No move reaches layer 0 or goes past the top: Down from layer 1 and Up from the topmost layer
  // do nothing.
  if (chosen < 1 || to < 1 || to > static_cast<int>(after.size())) return;
  // Layer n is at index n - 1, so swapping the indices swaps the layers, and the chosen layer
  // follows to `to`.
  std::swap(after[chosen - 1], after[to - 1]);
  Change(std::move(after), by > 0 ? "Move Layer Up" : "Move Layer Down", to);
}

void FrmPaint::Tiling_Edited() {
  const int chosen = host_.ChosenLayer();
  GroundLayers after = host_.Layers();
  if (refreshing_ || chosen < 1 || chosen > static_cast<int>(after.size())) return;
  after[chosen - 1].tiling = static_cast<float>(tiling_->value());
  Change(std::move(after), "Change Tiling", chosen);
}

void FrmPaint::ImportWeights_Click() {
  const int chosen = host_.ChosenLayer();
  if (chosen < 1) return;
  const std::string path = dialogs_.OpenFile({"Import Weights", PictureFilter, ProgramFolder(), {}});
  if (path.empty()) return;
  WeightMap weights;
  try {
    // A failed read leaves the layers untouched and shows the reason.
    weights = ReadWeightMap(path);
  } catch (const FileError& e) {
    dialogs_.MessageBox(std::string(e.what()) + "\n\nThe weights were not imported.", Title);
    return;
  }
  GroundLayers after = host_.Layers();
  SetLayerWeights(after, chosen, weights);
  Change(std::move(after), "Import Weights", chosen);
}

void FrmPaint::Fill_Click() {
  FillGround ground;
  // Without terrain heights there is no fill dialog.
  if (!host_.TerrainHeights(ground)) return;
  // The view shows the fill while the dialog is open; only Ok makes it a step.
  const int chosen = host_.ChosenLayer();
  // Each preview fills a fresh copy of host_.Layers() for the layer that was chosen when the
  // dialog opened.
  FrmFillLayer dialog(
      ground,
      [this, chosen](const std::vector<float>& coverage) {
        GroundLayers shown = host_.Layers();
        FillGroundLayer(shown, chosen, coverage);
        host_.PreviewLayers(std::move(shown));
      },
      this);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // The preview ends on Ok and on Cancel alike, before Fill makes the real step from the accepted
  // fields.
  host_.EndPreview();
  if (accepted) Fill(dialog.Fill());
}

// Reads the heights and the chosen layer again instead of taking the dialog's, so it can be called
// without the dialog.
bool FrmPaint::Fill(const GroundFill& fill) {
  FillGround ground;
  if (!host_.TerrainHeights(ground)) return false;
  const int chosen = host_.ChosenLayer();
  GroundLayers after = host_.Layers();
  FillGroundLayer(after, chosen, FillCoverage(ground, fill));
  return Change(std::move(after), "Fill Layer", chosen);
}

void FrmPaint::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The topmost layer is the one painted first.
  host_.ChooseLayer(static_cast<int>(host_.Layers().size()));
  Refresh();
  host_.PaintSwitched(true);
}

void FrmPaint::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Closing the window switches painting off in the host.
  host_.PaintSwitched(false);
}
