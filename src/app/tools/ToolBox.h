// The tools of the 3D view and the one place that decides which has the left button. The window
// hands the box its mouse events; the box turns each into one ViewInput, runs the press-drag-
// release skeleton on the tool in use, and gives the view that tool's overlay. Tool windows
// switch their tools on and off through it. A new tool is its own file, its window, and one line
// in the box's list (ToolBox.cpp).
#pragma once

#include <QtCore/qnamespace.h>

#include <memory>
#include <optional>
#include <vector>

#include "app/document/Editor.h"
#include "app/tools/ViewTool.h"
#include "objects/ObjectPicking.h"

class LightTool;
class PaintTool;
class PlacingTool;
class ScatterTool;
class SculptTool;

// What the box tells the window: a tool's state changed (its brush by a key, its light by a
// drag: see ViewTool::ShowsGestures), or another tool has the left button (the tool keys follow
// it).
class ToolBoxHost {
 public:
  virtual void ToolStateChanged(const ViewTool& tool) = 0;
  virtual void ActiveToolChanged() = 0;

 protected:
  ~ToolBoxHost() = default;
};

class ToolBox final : public GestureOwner {
 public:
  // `editor` outlives the box, which ends its gestures through it.
  explicit ToolBox(Editor& editor);
  ~ToolBox();
  ToolBox(const ToolBox&) = delete;
  ToolBox& operator=(const ToolBox&) = delete;

  void SetHost(ToolBoxHost* host) { host_ = host; }

  PlacingTool& Placing() const;
  LightTool& Light() const;
  SculptTool& Sculpt() const;
  PaintTool& Paint() const;
  ScatterTool& Scatter() const;

  // A tool window opened (on) or closed: its tool claims the left button while it is open, and
  // the tool that claimed it before lets go (a stroke in progress is kept).
  void Switch(ViewTool& tool, bool on);
  // The tool that has the left button: the one that claims it, else placing.
  ViewTool& Active() const;

  // The window's mouse over a view `width` × `height` pixels, with the keys `held`.
  void Press(double x, double y, int width, int height, Qt::KeyboardModifiers held);
  // A move: a drag of the pressed tool while the left button is held, else a hover.
  void Move(double x, double y, int width, int height, Qt::KeyboardModifiers held, bool leftButtonHeld);
  void Release();
  void Leave();
  // A tool key ([ ] - =): true when the active tool took it.
  bool Key(char key);
  bool TakesKeys() const { return Active().TakesKeys(); }
  std::optional<ToolOverlay> Overlay() const { return Active().Overlay(); }

  // GestureOwner: every tool's stroke, drag or turn in progress.
  void EndGestures() override;
  void DropGestures() override;

 private:
  template <class Tool>
  Tool& Get() const;
  // Tells the window of a tool whose window follows its gestures.
  void ShowGesture(const ViewTool& tool);
  ViewInput InputAt(double x, double y, int width, int height, Qt::KeyboardModifiers held);

  Editor& editor_;
  ToolBoxHost* host_ = nullptr;
  std::vector<std::unique_ptr<ViewTool>> tools_;  // asked in order which claims the button
  ObjectPicker picker_;                           // shared by every tool's pick
  ViewTool* pressed_ = nullptr;                   // the tool that took the left button's press
};
