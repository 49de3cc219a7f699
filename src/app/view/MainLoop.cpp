/*
 * Drives frames as queued calls on Qt's event loop. Run schedules Step, and each Step runs one
 * frame under a Hold. After that frame the loop waits for FramePresented, or restarts the
 * single-shot 16 ms timer, or rests. RequestFrame, Pause and RequestExit wake a resting loop,
 * while Resume and an exit asked for during a pause go through a queued CheckResume. The Hold
 * counter puts off any Step or CheckResume that arrives during a frame, and Release runs it once
 * the count drops to zero.
 */
#include "app/view/MainLoop.h"

MainLoop::MainLoop(Hooks hooks) : hooks_(std::move(hooks)) {
  idle_.setSingleShot(true);
  // Without a presenting device the loop is paced like a 60 Hz display.
  idle_.setInterval(16);
  connect(&idle_, &QTimer::timeout, this, &MainLoop::Step);
}

void MainLoop::Run() {
  if (Ended()) return;
  pauseAsked_ = false;
  request_ = Request::Wait;
  state_ = State::Running;
  resting_ = false;
  Schedule();
}

void MainLoop::Schedule() {
  if (manual_ || !Running()) return;
  QMetaObject::invokeMethod(this, &MainLoop::Step, Qt::QueuedConnection);
}

void MainLoop::Step() {
  // While a presented frame is still on its way, another queued Step (from Wake or the timer) does
  // nothing; FramePresented schedules the next one.
  if (!Running() || awaitingPresent_) return;
  if (holds_ > 0) {
    stepDue_ = true;
    return;
  }
  if (request_ == Request::Exit) {
    hooks_.exitRequested();
    return;
  }
  if (pauseAsked_) {
    WaitForResume();
    return;
  }
  frameAsked_ = false;
  bool presents;
  {
    Hold hold(*this);
    presents = hooks_.frame();
  }
  // frameAsked_ was cleared before the frame, so a request made during the frame keeps the loop
  // from resting.
  resting_ = !manual_ && hooks_.still && !frameAsked_ && hooks_.still();
  if (presents) {
    awaitingPresent_ = true;
  } else if (!manual_ && Running() && !resting_) {
    idle_.start();
  }
}

void MainLoop::FramePresented() {
  if (!awaitingPresent_) return;
  awaitingPresent_ = false;
  if (!resting_) Schedule();
}

void MainLoop::RequestFrame() {
  frameAsked_ = true;
  Wake();
}

void MainLoop::Wake() {
  if (!resting_) return;
  resting_ = false;
  // A frame still on its way to the screen schedules the next one when it gets there.
  if (!awaitingPresent_) Schedule();
}

void MainLoop::WaitForResume() {
  hooks_.showCursor();
  request_ = Request::Wait;
  state_ = State::Paused;
}

void MainLoop::Pause() {
  pauseAsked_ = true;
  Wake();
}

void MainLoop::Resume() {
  pauseAsked_ = false;
  Ask(Request::Resume);
}

void MainLoop::RequestExit() {
  Ask(Request::Exit);
  Wake();
}

void MainLoop::Ask(Request request) {
  request_ = request;
  // Handled once the handler asking has returned, as an event pump would.
  QMetaObject::invokeMethod(this, &MainLoop::CheckResume, Qt::QueuedConnection);
}

void MainLoop::CheckResume() {
  if (!Paused()) return;
  if (holds_ > 0) {
    stepDue_ = true;
    return;
  }
  if (request_ == Request::Wait) return;
  if (request_ == Request::Resume) {
    hooks_.showCursor();
    Run();
    return;
  }
  hooks_.exitRequested();
}

void MainLoop::Release() {
  if (--holds_ > 0 || !stepDue_) return;
  stepDue_ = false;
  if (Paused()) {
    CheckResume();
  } else {
    Schedule();
  }
}

void MainLoop::End() {
  state_ = State::Ended;
  idle_.stop();
}
