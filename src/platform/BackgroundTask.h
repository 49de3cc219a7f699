// Long work run on a worker thread, one piece at a time, while the thread that started it goes
// on handling events: the work builds its result aside and reports its progress; when it ends,
// the thread that started it takes the result in. Nothing is pumped and nothing re-enters.
#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/Progress.h"

class BackgroundTask : public QObject {
  Q_OBJECT

 public:
  // What finished work hands back: it runs on the starting thread, and only when the work was
  // neither cancelled nor failed.
  using Finish = std::function<void()>;
  // The work itself, run on a worker thread. It reports through the Progress and calls
  // StopIfCancelled between its steps.
  using Work = std::function<Finish(Progress&)>;
  // Runs on the starting thread with what the work raised (never for WorkCancelled); may be empty.
  using Failed = std::function<void(std::exception_ptr)>;

  explicit BackgroundTask(QObject* parent = nullptr);
  // Cancels work still running and waits for it: the worker never outlives its task.
  ~BackgroundTask() override;

  // Starts `work` with the banner text `text`. False, and nothing started, while work runs.
  bool Start(const std::string& text, Work work, Failed failed);
  bool Busy() const { return running_; }
  // Asks the work to stop. Its result is dropped, even when it had already finished; `ended`
  // follows once the worker has stopped.
  void Cancel();
  bool CancelAsked() const;
  // For tests of what uses the task: runs on the worker at each report of the work (a text or a
  // fraction), numbered from 1; returning true asks the work to stop, as Cancel does. Kept for
  // every later Start.
  void SetReportHook(std::function<bool(int report)> hook) { reportHook_ = std::move(hook); }
  // Blocks until the work has stopped and its Finish or Failed has run here. For the end of the
  // program and for tests, which drive the document one step at a time. True when the last work
  // ended with its result taken in.
  bool Wait();

 signals:
  void started(const QString& text);
  // Sent at most once per turn of the event loop, with the latest text and fraction (0 to 1).
  void progressed(const QString& text, double fraction);
  // The work is over: `done` when its result was taken in, false when cancelled or failed.
  void ended(bool done);

 private:
  struct Shared;
  struct Outcome {
    Finish finish;
    std::exception_ptr error;
    bool cancelled = false;
  };
  void Complete();
  void WorkerEnded();
  void PostProgress();

  bool running_ = false;
  bool lastDone_ = false;
  std::shared_ptr<Shared> shared_;
  // A thread of its own, not one of a pool: its start and its join order everything the work
  // shares with this thread in a way a thread checker sees.
  std::thread worker_;
  Failed failed_;
  std::function<bool(int)> reportHook_;
};
