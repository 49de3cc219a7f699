// The lights as the editor changes them: every change of the Lights window and every drag in
// the 3D view becomes one undo command. A change that casts the rays of many lights afresh
// ("Use Shadows" with many lights) is baked on the editor's worker, with progress and Cancel;
// the others, drags among them, are baked at once.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/document/LightCommands.h"
#include "terrain/LightsHost.h"

class Dialogs;
class Editor;

class EditorLights : public LightsHost {
 public:
  // Lights a change may cast rays for on the window's thread: 2 to 4 ms each on a hilly
  // terrain with two cores (more under load), so at most some 15 to 30 ms. More go to the worker.
  static constexpr int MostTracesAtOnce = 8;

  // `editor` holds the lit terrain and runs the commands; `dialogs` say that a bake failed.
  EditorLights(Editor& editor, Dialogs& dialogs);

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
  void BakeFailed(std::exception_ptr error);

  Editor& editor_;
  Dialogs& dialogs_;
  std::function<ELandScape&()> land_;  // the open project's terrain, for the commands
  int dragIndex_ = -1;
  std::optional<Lighting> dragBefore_;
};
