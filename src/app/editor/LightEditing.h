// The lights as the editor changes them: every change of the Lights window and every drag in
// the 3D view becomes one undo command.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/editor/LightCommands.h"
#include "terrain/LightsHost.h"

class EditorLights : public LightsHost {
 public:
  // `land` gives the open project's terrain; `push` runs a command and keeps it in the history.
  EditorLights(std::function<ELandScape&()> land, std::function<bool(std::unique_ptr<EditorCommand>)> push,
               CommandOutcome& outcome);

  const std::vector<LightSource>& Lights() const override;
  bool UseShadows() const override;
  void AddLight(const LightSource& light) override;
  void RemoveLight(int index) override;
  void ChangeLight(int index, const LightSource& light) override;
  void SetUseShadows(bool on) override;
  // The lights change at once while the mouse moves; EndDrag makes the whole drag one command.
  // A drag the editor ended early (an undo, a save, another project) takes no more moves.
  void BeginDrag(int index) override;
  void DragTo(int index, const D3DVECTOR& position) override;
  void EndDrag() override;
  bool Dragging() const { return dragBefore_.has_value(); }

 private:
  void Record(const QString& text, Lighting after);

  std::function<ELandScape&()> land_;
  std::function<bool(std::unique_ptr<EditorCommand>)> push_;
  CommandOutcome& outcome_;
  int dragIndex_ = -1;
  std::optional<Lighting> dragBefore_;
};
