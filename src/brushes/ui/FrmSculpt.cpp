/*
 * The Sculpt tool window edits a GroundBrush held by reference. Radio buttons pick the tool, a
 * text field and a slider set each of size and strength, and a combo sets the falloff. Tool,
 * slider and typed changes write the brush and then call Refresh, which pulls every control back
 * from the brush with the sliders' signals blocked. A typed value outside its range is refused
 * with a message in problem_, and its field shows the brush's value again. Showing and hiding the
 * window switch sculpting on and off in the host.
 */
#include "brushes/ui/FrmSculpt.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace {
struct ToolName {
  SculptMode tool;
  const char* text;
};
// Each button's id in the group is its tool's value, which the idClicked handler casts back to a
// SculptMode.
constexpr ToolName ToolNames[] = {{SculptMode::Raise, "&Raise"},   {SculptMode::Lower, "&Lower"},
                                  {SculptMode::Smooth, "S&mooth"}, {SculptMode::Flatten, "&Flatten"},
                                  {SculptMode::Noise, "&Noise"},   {SculptMode::Erode, "&Erode"}};
// Each index is cast straight to SculptFalloff, so this order must follow that enum's.
constexpr const char* FalloffNames[] = {"Smooth", "Linear", "Sharp", "Constant"};
}  // namespace

FrmSculpt::FrmSculpt(GroundBrush& brush, SculptWindowHost& host, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      brush_(brush),
      host_(host) {
  setWindowTitle(Title);
  BuildControls();
  Refresh();
}

void FrmSculpt::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  tools_ = new QButtonGroup(this);
  auto* toolRow = new QHBoxLayout;
  for (const ToolName& name : ToolNames) {
    auto* button = new QRadioButton(name.text, this);
    // Object names drop the shortcut marker: "S&mooth" becomes "Smooth".
    button->setObjectName(QString(name.text).remove('&'));
    tools_->addButton(button, static_cast<int>(name.tool));
    toolRow->addWidget(button);
  }
  // idClicked fires on clicks only, not when Refresh checks a button.
  connect(tools_, &QButtonGroup::idClicked, this,
          [this](int id) { Tool_Click(static_cast<SculptMode>(id)); });
  layout->addLayout(toolRow);

  auto* form = new QFormLayout;
  auto numberRow = [&](const char* name, int low, int high, QLineEdit*& field, QSlider*& slider,
                       void (FrmSculpt::*edited)(), int GroundBrush::*member) {
    field = new QLineEdit(this);
    field->setObjectName(name);
    field->setMaximumWidth(60);
    // A field is read only when its editing finishes, on Enter or when it loses focus.
    connect(field, &QLineEdit::editingFinished, this, edited);
    slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QString(name) + "Slider");
    slider->setRange(low, high);
    // Dragging a slider writes the brush and clears any problem, and Refresh then puts the number
    // in the field. Refresh blocks the slider's signals, so this handler doesn't run again.
    connect(slider, &QSlider::valueChanged, this, [this, member](int value) {
      brush_.*member = value;
      problem_->clear();
      Refresh();
    });
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(slider);
    return row;
  };
  // A form row of a layout has no buddy: the label's key goes to the row's field.
  auto labelled = [this, form](const char* text, QHBoxLayout* row) {
    auto* label = new QLabel(text, this);
    label->setBuddy(row->itemAt(0)->widget());
    form->addRow(label, row);
  };
  labelled("Si&ze (cells):", numberRow("Size", GroundBrush::MinRadius, GroundBrush::MaxRadius, size_,
                                       sizeSlider_, &FrmSculpt::Size_Edited, &GroundBrush::radius));
  labelled("S&trength (%):",
           numberRow("Strength", GroundBrush::MinStrength, GroundBrush::MaxStrength, strength_,
                     strengthSlider_, &FrmSculpt::Strength_Edited, &GroundBrush::strength));
  falloff_ = new QComboBox(this);
  falloff_->setObjectName("Falloff");
  for (const char* name : FalloffNames) falloff_->addItem(name);
  connect(falloff_, &QComboBox::activated, this, &FrmSculpt::Falloff_Changed);
  form->addRow("F&alloff:", falloff_);
  layout->addLayout(form);

  problem_ = new QLabel(this);
  problem_->setObjectName("Problem");
  problem_->setStyleSheet("color: #b00000");
  layout->addWidget(problem_);
  auto* note = new QLabel(
      "Drag with the left button in the 3D view. [ ] size, - = strength, Ctrl raises or lowers the other "
      "way, Shift smooths. Exports follow the heightmap as always.",
      this);
  note->setWordWrap(true);
  layout->addWidget(note);
}

void FrmSculpt::Refresh() {
  // A tool without a button leaves the previously checked button as it was.
  if (QAbstractButton* button = tools_->button(static_cast<int>(brush_.tool))) button->setChecked(true);
  // Blocked so that setting the sliders from the brush fires no valueChanged, which would write
  // the brush and call Refresh again.
  const QSignalBlocker blockSize(sizeSlider_), blockStrength(strengthSlider_);
  size_->setText(QString::number(brush_.radius));
  sizeSlider_->setValue(brush_.radius);
  strength_->setText(QString::number(brush_.strength));
  strengthSlider_->setValue(brush_.strength);
  falloff_->setCurrentIndex(static_cast<int>(brush_.falloff));
}

void FrmSculpt::Tool_Click(SculptMode tool) {
  brush_.tool = tool;
  Refresh();
}

// Takes a trimmed whole number within low..high into `into`: " 12 " gives 12, while "12.5" is not
// a whole number and is refused like an out-of-range value.
bool FrmSculpt::TakeTyped(QLineEdit* field, int low, int high, const QString& what, int& into) {
  bool ok = false;
  const int value = field->text().trimmed().toInt(&ok);
  if (!ok || value < low || value > high) {
    problem_->setText(QString("%1 is a whole number from %2 to %3.").arg(what).arg(low).arg(high));
    Refresh();  // the field shows the brush's value again
    return false;
  }
  problem_->clear();
  into = value;
  // Refresh also moves the slider to the typed value.
  Refresh();
  return true;
}

void FrmSculpt::Size_Edited() {
  TakeTyped(size_, GroundBrush::MinRadius, GroundBrush::MaxRadius, "The size in cells", brush_.radius);
}

void FrmSculpt::Strength_Edited() {
  TakeTyped(strength_, GroundBrush::MinStrength, GroundBrush::MaxStrength, "The strength in percent",
            brush_.strength);
}

void FrmSculpt::Falloff_Changed(int index) {
  // An index outside the list of names leaves the falloff as it was.
  if (index < 0 || index >= static_cast<int>(std::size(FalloffNames))) return;
  brush_.falloff = static_cast<SculptFalloff>(index);
}

void FrmSculpt::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Refresh();
  // Refresh comes first, so the controls match the brush before sculpting is switched on.
  host_.SculptSwitched(true);
}

void FrmSculpt::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Closing the window switches sculpting off in the host.
  host_.SculptSwitched(false);
}
