#include "app/tools/ToolBox.h"

#include <stdexcept>
#include <utility>

#include "app/tools/LightTool.h"
#include "app/tools/PaintTool.h"
#include "app/tools/PlacingTool.h"
#include "app/tools/ScatterTool.h"
#include "app/tools/SculptTool.h"

ToolBox::ToolBox(Editor& editor) : editor_(editor) {
  // The list of tools. Placing comes last: it has the button when no other claims it.
  tools_.push_back(std::make_unique<SculptTool>(editor));
  tools_.push_back(std::make_unique<PaintTool>(editor));
  tools_.push_back(std::make_unique<ScatterTool>(editor));
  tools_.push_back(std::make_unique<LightTool>(editor));
  tools_.push_back(std::make_unique<PlacingTool>(editor));
  editor_.SetGestureOwner(this);
}

ToolBox::~ToolBox() { editor_.SetGestureOwner(nullptr); }

template <class Tool>
Tool& ToolBox::Get() const {
  for (const auto& tool : tools_)
    if (auto* found = dynamic_cast<Tool*>(tool.get())) return *found;
  // Reached only for a tool type that the constructor did not add.
  throw std::logic_error("a tool missing from the tool box");
}

PlacingTool& ToolBox::Placing() const { return Get<PlacingTool>(); }
LightTool& ToolBox::Light() const { return Get<LightTool>(); }
SculptTool& ToolBox::Sculpt() const { return Get<SculptTool>(); }
PaintTool& ToolBox::Paint() const { return Get<PaintTool>(); }
ScatterTool& ToolBox::Scatter() const { return Get<ScatterTool>(); }

// Tools are asked in list order, so an earlier tool wins when two claim the button at once.
ViewTool& ToolBox::Active() const {
  for (const auto& tool : tools_)
    if (tool->Claims()) return *tool;
  return Placing();
}

void ToolBox::Switch(ViewTool& tool, bool on) {
  for (const auto& other : tools_) {
    // Switching a tool on first switches every other tool off, which keeps any open stroke;
    // switching a tool off touches only that tool.
    if (other.get() != &tool && on) other->SwitchOff();
  }
  on ? tool.SwitchOn() : tool.SwitchOff();
  if (host_) host_->ActiveToolChanged();
}

ViewInput ToolBox::InputAt(double x, double y, int width, int height, Qt::KeyboardModifiers held) {
  const BrushKeys keys{.ctrl = held.testFlag(Qt::ControlModifier), .shift = held.testFlag(Qt::ShiftModifier)};
  return ViewInput(editor_.CurrentScene(), picker_, x, y, width, height, keys);
}

void ToolBox::Press(double x, double y, int width, int height, Qt::KeyboardModifiers held) {
  const ViewInput input = InputAt(x, y, width, height, held);
  ViewTool& tool = Active();
  PlacingTool& placing = Placing();
  pressed_ = &tool;
  // A press the claiming tool does not take chooses and drags objects.
  if (!tool.Press(input) && &tool != &placing) {
    pressed_ = &placing;
    placing.Press(input);
  }
  ShowGesture(*pressed_);
}

void ToolBox::Move(double x, double y, int width, int height, Qt::KeyboardModifiers held,
                   bool leftButtonHeld) {
  const ViewInput input = InputAt(x, y, width, height, held);
  // Drags go to pressed_, not to Active, so a claim that changes mid-drag does not move the
  // gesture to another tool.
  if (leftButtonHeld && pressed_) {
    pressed_->Drag(input);
    ShowGesture(*pressed_);
  } else {
    Active().Hover(input);
  }
}

void ToolBox::Release() {
  // pressed_ is cleared before Release runs, so a second release reaches no tool.
  if (ViewTool* tool = std::exchange(pressed_, nullptr)) {
    tool->Release();
    ShowGesture(*tool);
  }
}

void ToolBox::ShowGesture(const ViewTool& tool) {
  if (host_ && tool.ShowsGestures()) host_->ToolStateChanged(tool);
}

void ToolBox::Leave() { Active().Leave(); }

bool ToolBox::Key(char key) {
  ViewTool& tool = Active();
  if (!tool.Key(key)) return false;
  if (host_) host_->ToolStateChanged(tool);
  return true;
}

void ToolBox::EndGestures() {
  for (const auto& tool : tools_) tool->Release();
  // Release ends only the press gestures; a placing turn has to end through EndTurn.
  Placing().EndTurn();
}

void ToolBox::DropGestures() {
  // pressed_ is cleared so that a later drag or release reaches no dropped tool.
  pressed_ = nullptr;
  for (const auto& tool : tools_) tool->Drop();
}
