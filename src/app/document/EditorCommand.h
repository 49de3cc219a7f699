// One undoable change of the document. Doing or undoing it may fail (a file that cannot be
// written): the document then stays exactly as it was, the reason goes to the editor's failure
// note, and the editor keeps the history where it was.
#pragma once

#include <QUndoCommand>
#include <cstddef>
#include <optional>
#include <string>

// What the last step of any command left for the editor to show.
struct CommandOutcome {
  std::optional<std::string> message;  // a failure, or a problem that did not stop the step
  bool failed = false;                 // the step changed nothing
};

class EditorCommand : public QUndoCommand {
 public:
  // Outcomes go to `outcome`, which the editor reads after every push, undo and redo.
  EditorCommand(const QString& text, CommandOutcome& outcome) : QUndoCommand(text), outcome_(outcome) {}

  void redo() final;
  void undo() final;

  // The next redo or undo only moves the history: the change was already made (while
  // dragging, say) or a failed step is being stepped back over.
  void SkipNext() { skipNext_ = true; }
  // True when the command changes which objects the scene holds, not just where they are.
  virtual bool ChangesObjectTable() const { return false; }
  // True when the command changes the heightmap picture.
  virtual bool ChangesHeightmap() const { return false; }
  // Bytes the command holds for the history.
  virtual std::size_t Bytes() const { return sizeof(*this); }

 protected:
  // Each raises an exception on failure, with the document left as it was.
  virtual void Do() = 0;
  virtual void Undo() = 0;
  // A problem that did not stop the step (it still counts as done), to be shown to the user.
  void Report(const std::string& problem) { outcome_.message = problem; }

 private:
  void Run(void (EditorCommand::*step)());

  CommandOutcome& outcome_;
  bool skipNext_ = false;
  bool doneOnce_ = false;
};
