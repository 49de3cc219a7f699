// The editor's main loop on Qt's event loop. While running, one frame runs, and the next one is
// started when the previous one has been presented (or after a short wait when nothing is
// presented); window events are handled in between. While paused nothing runs at all: the loop
// waits for events. StopFlag and LoopState keep their meaning:
//   StopFlag   true asks the loop to pause before the next frame;
//   LoopState  -1 running, 0 paused, 1 resume requested, 2 (or anything else) exit requested.
// Frames never run inside a handler: while a Hold is alive, a due frame waits for its end.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

class MainLoop : public QObject {
  Q_OBJECT

 public:
  struct Hooks {
    // One frame: poll, move, update, render, present. Returns true when the device presents
    // asynchronously and will call FramePresented() once the frame is on screen.
    std::function<bool()> frame;
    std::function<void()> showCursor;
    // The loop was told to end (LoopState not 0 or 1 while paused).
    std::function<void()> exitRequested;
  };

  explicit MainLoop(Hooks hooks);

  bool StopFlag = false;
  int16_t LoopState = -1;

  // Frames start by themselves (the program) or only through Step() (tests).
  void SetManual(bool manual) { manual_ = manual; }

  // Loop head: LoopState -1, StopFlag false, frames run.
  void Run();
  // What the loop does next: a frame, or entering the pause when StopFlag is set.
  void Step();
  // The frame last drawn is on screen.
  void FramePresented();
  // Call after changing LoopState from a handler: while paused the loop resumes or ends.
  void LoopStateChanged();
  // No frame and no handler of the loop runs any more.
  void End();

  bool Running() const { return state_ == State::Running; }
  bool Paused() const { return state_ == State::Paused; }
  bool Ended() const { return state_ == State::Ended; }

  // Keeps frames out while a handler runs; a frame that fell due runs after the last Hold ends.
  class Hold {
   public:
    explicit Hold(MainLoop& loop) : loop_(loop) { ++loop_.holds_; }
    ~Hold() { loop_.Release(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    MainLoop& loop_;
  };

 private:
  enum class State { Idle, Running, Paused, Ended };

  void Schedule();
  void Release();
  void WaitForResume();
  void CheckResume();

  Hooks hooks_;
  State state_ = State::Idle;
  bool manual_ = false;
  bool stepDue_ = false;
  bool awaitingPresent_ = false;
  int holds_ = 0;
  QTimer idle_;
};
