/*
 * Builds the Lights window's controls and keeps them in step with the host's light list. Clicks
 * and finished edits become host calls. Each handler edits a copy of the chosen light and passes
 * it to ChangeChosen, which skips unchanged lights and otherwise calls ChangeLight and then
 * Refresh. Refresh rebuilds the list with its signals blocked and then calls ShowChosenLight, so
 * fields always show the host's values. R, G and B are shown as a colour plus an intensity, where
 * 255 in the brightest channel is intensity 1. Refused input shows a message in problem_ and
 * restores the field.
 */
#include "terrain/ui/FrmLights.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {
// This channel value stands for strength 1.
constexpr float FullChannel = 255;

// A typed number: finite and within single precision, or nothing.
std::optional<float> TypedNumber(const QString& text) {
  bool ok = false;
  // The C locale means a dot is the decimal separator whatever the user's locale is; surrounding
  // spaces are trimmed first.
  const double value = QLocale::c().toDouble(text.trimmed(), &ok);
  // Values beyond float range are refused, so the narrowing cast below cannot turn a typed number
  // into infinity.
  if (!ok || !std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
    return std::nullopt;
  return static_cast<float>(value);
}

// Shows seven significant digits.
QString Shown(float value) { return QString::number(value, 'g', 7); }

// A light's intensities split into a colour and a strength: the brightest channel is the
// colour's full 255 at strength 1.
struct ColourAndStrength {
  QColor colour;
  float strength;
};
ColourAndStrength Split(const LightSource& l) {
  const float brightest = std::max({l.R, l.G, l.B});
  // All channels at zero or below, or a NaN, read as white at strength 0.
  if (!(brightest > 0)) return {Qt::white, 0};
  auto channel = [&](float v) {
    // For example, R = 510, G = 255, B = 0 splits into the colour (255, 128, 0) at strength 2,
    // since 127.5 rounds away from zero to 128.
    return static_cast<int>(std::lround(std::clamp(v / brightest, 0.0f, 1.0f) * 255));
  };
  return {QColor(channel(l.R), channel(l.G), channel(l.B)), brightest / FullChannel};
}
void Join(LightSource& l, const QColor& colour, float strength) {
  // Each channel from 0 to 255 is scaled by the strength: (255, 128, 0) at strength 2 gives (510,
  // 256, 0).
  l.R = static_cast<float>(colour.red() * double(strength));
  l.G = static_cast<float>(colour.green() * double(strength));
  l.B = static_cast<float>(colour.blue() * double(strength));
}

QString Describe(const LightSource& l) {
  auto vector = [](const D3DVECTOR& v) {
    return QString("(%1, %2, %3)").arg(Shown(v.x), Shown(v.y), Shown(v.z));
  };
  const QString colour = QString("colour %1, %2, %3").arg(Shown(l.R), Shown(l.G), Shown(l.B));
  // Any kind other than point or directional is described as ambient.
  if (l.Kind == PointLight) return "Point light at " + vector(l.Position) + ", " + colour;
  if (l.Kind == DirectionalLight) return "Directional light towards " + vector(l.Direction) + ", " + colour;
  return "Ambient light, " + colour;
}
}  // namespace

FrmLights::FrmLights(LightsHost& host, ChooseColour chooseColour, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      host_(host),
      chooseColour_(std::move(chooseColour)) {
  setWindowTitle(Title);
  BuildControls();
  // Refresh runs after BuildControls because it fills the controls that BuildControls creates.
  Refresh();
}

void FrmLights::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  lightList_ = new QListWidget(this);
  lightList_->setObjectName("LightList");
  layout->addWidget(lightList_);
  // Each change of row reloads the fields for the newly chosen light.
  connect(lightList_, &QListWidget::currentRowChanged, this, [this] { ShowChosenLight(); });

  auto* buttons = new QHBoxLayout;
  // Creates a named button, wires its click to a member handler and adds it to the button row.
  auto button = [&](const char* text, const char* name, void (FrmLights::*handler)()) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, handler);
    buttons->addWidget(b);
    return b;
  };
  button("Add &Point Light", "AddPoint", &FrmLights::AddPoint_Click);
  button("Add &Directional Light", "AddDirectional", &FrmLights::AddDirectional_Click);
  button("Add &Ambient Light", "AddAmbient", &FrmLights::AddAmbient_Click);
  remove_ = button("&Remove", "Remove", &FrmLights::Remove_Click);
  layout->addLayout(buttons);

  auto* form = new QFormLayout;
  auto* place = new QHBoxLayout;
  for (int axis = 0; axis < 3; ++axis) {
    coordinates_[axis] = new QLineEdit(this);
    // The fields are named CoordinateX, CoordinateY and CoordinateZ.
    coordinates_[axis]->setObjectName(QString("Coordinate%1").arg("XYZ"[axis]));
    // The axis is captured by value, so each field edits its own component.
    connect(coordinates_[axis], &QLineEdit::editingFinished, this, [this, axis] { Coordinate_Edited(axis); });
    place->addWidget(coordinates_[axis]);
  }
  placeLabel_ = new QLabel("Position (x, y, z):", this);
  form->addRow(placeLabel_, place);
  colour_ = new QPushButton("&Colour...", this);
  colour_->setObjectName("Colour");
  connect(colour_, &QPushButton::clicked, this, &FrmLights::Colour_Click);
  form->addRow("Colour:", colour_);
  intensity_ = new QLineEdit(this);
  intensity_->setObjectName("Intensity");
  connect(intensity_, &QLineEdit::editingFinished, this, &FrmLights::Intensity_Edited);
  form->addRow("Intensity (1 = full):", intensity_);
  height_ = new QLineEdit(Shown(placementHeight_), this);
  height_->setObjectName("Height");
  connect(height_, &QLineEdit::editingFinished, this, &FrmLights::Height_Edited);
  form->addRow("Height above a click:", height_);
  layout->addLayout(form);

  shadows_ = new QCheckBox("Use Shadows", this);
  shadows_->setObjectName("Shadows");
  connect(shadows_, &QCheckBox::clicked, this, &FrmLights::Shadows_Click);
  layout->addWidget(shadows_);
  problem_ = new QLabel(this);
  problem_->setObjectName("Problem");
  problem_->setStyleSheet("color: #b00000");
  layout->addWidget(problem_);
  auto* note = new QLabel("Exports do not change: the JMS vertex format has no colours.", this);
  note->setWordWrap(true);
  layout->addWidget(note);
}

void FrmLights::Refresh() {
  const std::vector<LightSource>& lights = host_.Lights();
  // The chosen row index is remembered before the list is cleared.
  const int chosen = lightList_->currentRow();
  {
    // With signals blocked, clearing and refilling the list does not call ShowChosenLight once per
    // item; it is called once at the end.
    QSignalBlocker quiet(lightList_);
    lightList_->clear();
    for (const LightSource& light : lights) lightList_->addItem(Describe(light));
    // The old row is clamped to the new count, so an empty list gives −1, which means no row.
    lightList_->setCurrentRow(std::min(chosen, lightList_->count() - 1));
  }
  // setChecked does not emit clicked, so this cannot loop back into Shadows_Click.
  shadows_->setChecked(host_.UseShadows());
  ShowChosenLight();
}

int FrmLights::ChosenLight() const { return lightList_->currentRow(); }

void FrmLights::ChooseLight(int index) { lightList_->setCurrentRow(index); }

void FrmLights::ShowChosenLight() {
  const int k = ChosenLight();
  // The index is also checked against the host, in case the list and the host disagree.
  const bool chosen = k >= 0 && static_cast<std::size_t>(k) < host_.Lights().size();
  // With no light chosen, a default light feeds the display and every field is cleared and
  // disabled.
  const LightSource light = chosen ? host_.Lights()[k] : LightSource{};
  // The coordinate fields are filled and enabled only for a chosen light that CastsRays accepts.
  const bool placed = chosen && CastsRays(light);
  placeLabel_->setText(light.Kind == DirectionalLight ? "Direction (x, y, z):" : "Position (x, y, z):");
  const D3DVECTOR& v = light.Kind == DirectionalLight ? light.Direction : light.Position;
  const float values[3] = {v.x, v.y, v.z};
  for (int axis = 0; axis < 3; ++axis) {
    coordinates_[axis]->setText(placed ? Shown(values[axis]) : QString());
    coordinates_[axis]->setEnabled(placed);
  }
  const ColourAndStrength split = Split(light);
  colour_->setEnabled(chosen);
  colour_->setStyleSheet(chosen ? QString("background-color: %1").arg(split.colour.name()) : QString());
  intensity_->setText(chosen ? Shown(split.strength) : QString());
  intensity_->setEnabled(chosen);
  remove_->setEnabled(chosen);
}

void FrmLights::AddLight(const LightSource& light) {
  problem_->clear();
  host_.AddLight(light);
  Refresh();
  // The last row is chosen once the host holds the new list.
  ChooseLight(static_cast<int>(host_.Lights().size()) - 1);
}

void FrmLights::AddPoint_Click() {
  AddLight({.Position = {11850, 4000, 11850}, .R = 255, .G = 255, .B = 255, .Kind = PointLight});
}
void FrmLights::AddDirectional_Click() {
  AddLight({.Direction = {0.5f, -0.7f, 0.3f}, .R = 255, .G = 255, .B = 255, .Kind = DirectionalLight});
}
void FrmLights::AddAmbient_Click() { AddLight({.R = 64, .G = 64, .B = 64, .Kind = AmbientLight}); }

void FrmLights::Remove_Click() {
  const int k = ChosenLight();
  // With no light chosen, the click does nothing.
  if (k < 0) return;
  problem_->clear();
  host_.RemoveLight(k);
  Refresh();
}

void FrmLights::ChangeChosen(const LightSource& light) {
  problem_->clear();
  const int k = ChosenLight();
  if (host_.Lights()[k] == light) return;  // nothing changed: no undo step
  host_.ChangeLight(k, light);
  Refresh();
}

void FrmLights::Refuse(QLineEdit* field, const QString& why) {
  problem_->setText(why);
  // ShowChosenLight does not touch the height field, so that field is reset from placementHeight_
  // separately.
  ShowChosenLight();  // the field shows the light's value again
  if (field == height_) height_->setText(Shown(placementHeight_));
}

void FrmLights::Colour_Click() {
  const int k = ChosenLight();
  if (k < 0) return;
  LightSource light = host_.Lights()[k];
  const ColourAndStrength split = Split(light);
  const std::optional<QColor> chosen = chooseColour_(split.colour, this);
  if (!chosen) return;
  // A light at strength 0 takes the picked colour at strength 1, so the pick is not multiplied
  // away to black.
  Join(light, *chosen, split.strength > 0 ? split.strength : 1);
  ChangeChosen(light);
}

void FrmLights::Coordinate_Edited(int axis) {
  const int k = ChosenLight();
  // Leaving a field the user did not type in changes nothing.
  if (k < 0 || !coordinates_[axis]->isEnabled() || !coordinates_[axis]->isModified()) return;
  const std::optional<float> value = TypedNumber(coordinates_[axis]->text());
  if (!value) return Refuse(coordinates_[axis], "Type a number for the coordinate, such as 1200 or -0.5.");
  LightSource light = host_.Lights()[k];
  D3DVECTOR& v = light.Kind == DirectionalLight ? light.Direction : light.Position;
  (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = *value;
  ChangeChosen(light);
}

void FrmLights::Intensity_Edited() {
  const int k = ChosenLight();
  if (k < 0 || !intensity_->isModified()) return;
  const std::optional<float> value = TypedNumber(intensity_->text());
  // Negative intensities are refused along with text that is not a number.
  if (!value || *value < 0) return Refuse(intensity_, "Type an intensity of 0 or more, such as 1 or 0.5.");
  LightSource light = host_.Lights()[k];
  const ColourAndStrength split = Split(light);
  // The colour is kept and only the strength is replaced: (510, 256, 0) splits into (255, 128, 0)
  // at strength 2, and typing 1 gives (255, 128, 0).
  Join(light, split.colour, *value);
  ChangeChosen(light);
}

void FrmLights::Height_Edited() {
  // The height needs no chosen light. It is kept only in this window, so it makes no host call and
  // no undo step.
  const std::optional<float> value = TypedNumber(height_->text());
  if (!value) return Refuse(height_, "Type a height above the ground, such as 500.");
  problem_->clear();
  placementHeight_ = *value;
}

void FrmLights::Shadows_Click(bool on) {
  problem_->clear();
  // The host is called only when the choice differs; Refresh then sets the box back to the host's
  // value.
  if (on != host_.UseShadows()) host_.SetUseShadows(on);
  Refresh();
}
