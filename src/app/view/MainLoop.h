// The editor's main loop on Qt's event loop. While running, one frame runs, and the next one is
// started when the previous one has been presented (or after a short wait when nothing is
// presented); window events are handled in between. When nothing moves by itself the loop rests
// after a frame, drawing nothing and costing nothing, until a frame is asked for (something the
// view shows changed). While paused nothing runs at all: the loop
// waits for events until it is told to resume or to end. Handlers ask through Pause, Resume and
// RequestExit; a request made while paused is taken once the handler making it has returned.
// A frame never runs inside another.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class MainLoop : public QObject {
  Q_OBJECT

 public:
  struct Hooks {
    // One frame: poll, move, update, render, present. Returns true when the device presents
    // asynchronously and will call FramePresented() once the frame is on screen.
    std::function<bool()> frame;
    std::function<void()> showCursor;
    // The loop was told to end while paused.
    std::function<void()> exitRequested;
    // After a frame: true when nothing moves by itself, so the loop may rest until RequestFrame.
    // Without it the loop never rests.
    std::function<bool()> still;
  };

  explicit MainLoop(Hooks hooks);

  // Frames start by themselves (the program) or only through Step() (tests).
  void SetManual(bool manual) { manual_ = manual; }

  // Loop head: no pause asked for, frames run.
  void Run();
  // What the loop does next: a frame, or entering the pause when one was asked for.
  void Step();
  // The frame last drawn is on screen.
  void FramePresented();
  // Something the view shows changed: a resting loop draws a frame.
  void RequestFrame();
  // The loop pauses before its next frame.
  void Pause();
  // A pause asked for is withdrawn; a paused loop runs again.
  void Resume();
  // The loop ends through exitRequested: at once when paused, before the next frame otherwise.
  void RequestExit();
  // No frame and no handler of the loop runs any more.
  void End();

  bool PauseAsked() const { return pauseAsked_; }
  bool Running() const { return state_ == State::Running; }
  bool Paused() const { return state_ == State::Paused; }
  bool Ended() const { return state_ == State::Ended; }
  bool Resting() const { return resting_; }

 private:
  // Keeps frames out while a frame runs (a frame that fails shows a message, whose event loop
  // would otherwise start the next frame inside it); a frame that fell due runs after it.
  class Hold {
   public:
    explicit Hold(MainLoop& loop) : loop_(loop) { ++loop_.holds_; }
    ~Hold() { loop_.Release(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    MainLoop& loop_;
  };

  enum class State { Idle, Running, Paused, Ended };
  // What a paused loop was told to do.
  enum class Request { Wait, Resume, Exit };

  void Schedule();
  void Release();
  void WaitForResume();
  void Ask(Request request);
  void CheckResume();
  // A resting loop takes its next step (to draw, pause or end).
  void Wake();

  Hooks hooks_;
  State state_ = State::Idle;
  bool pauseAsked_ = false;
  Request request_ = Request::Wait;
  bool manual_ = false;
  bool stepDue_ = false;
  bool awaitingPresent_ = false;
  bool resting_ = false;
  bool frameAsked_ = false;  // RequestFrame since the last frame began
  int holds_ = 0;
  QTimer idle_;
};
