/*
 * Step runs at most one frame, then waits either for the present callback or for the single-shot
 * idle timer. While a Hold is alive, a due step or resume check is put off. Pausing sets LoopState
 * to 0, and handlers resume or end the loop through LoopStateChanged.
 */
#include "app/editor/MainLoop.h"

MainLoop::MainLoop(Hooks hooks) : hooks_(std::move(hooks)) {
  idle_.setSingleShot(true);
  // Without a presenting device the loop is paced like a 60 Hz display.
  idle_.setInterval(16);
  connect(&idle_, &QTimer::timeout, this, &MainLoop::Step);
}

void MainLoop::Run() {
  if (Ended()) return;
  LoopState = -1;
  StopFlag = false;
  state_ = State::Running;
  Schedule();
}

void MainLoop::Schedule() {
  if (manual_ || !Running()) return;
  QMetaObject::invokeMethod(this, &MainLoop::Step, Qt::QueuedConnection);
}

void MainLoop::Step() {
  if (!Running() || awaitingPresent_) return;
  if (holds_ > 0) {
    stepDue_ = true;
    return;
  }
  if (StopFlag) {
    WaitForResume();
    return;
  }
  bool presents;
  {
    // The frame runs under its own Hold, so a step asked for from inside it waits until it
    // returns.
    Hold hold(*this);
    presents = hooks_.frame();
  }
  if (presents) {
    awaitingPresent_ = true;
  } else if (!manual_ && Running()) {
    idle_.start();
  }
}

void MainLoop::FramePresented() {
  if (!awaitingPresent_) return;
  awaitingPresent_ = false;
  Schedule();
}

void MainLoop::WaitForResume() {
  hooks_.showCursor();
  LoopState = 0;
  state_ = State::Paused;
}

void MainLoop::LoopStateChanged() {
  // Handled once the handler that changed it has returned, as an event pump would.
  QMetaObject::invokeMethod(this, &MainLoop::CheckResume, Qt::QueuedConnection);
}

void MainLoop::CheckResume() {
  if (!Paused()) return;
  if (holds_ > 0) {
    stepDue_ = true;
    return;
  }
  if (LoopState == 0) return;
  if (LoopState == 1) {
    hooks_.showCursor();
    Run();
    return;
  }
  hooks_.exitRequested();
}

void MainLoop::Release() {
  // Only the last Hold's release acts, and only when something fell due. For example, with two
  // nested Holds and a frame due, the frame is scheduled once, after the outer Hold ends.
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
