#include "platform/BackgroundTask.h"

#include <atomic>
#include <mutex>
#include <utility>

// What the worker and the starting thread share: the latest progress and the cancel.
struct BackgroundTask::Shared final : Progress {
  Shared(BackgroundTask* task, std::function<bool(int)> hook) : task(task), hook(std::move(hook)) {}

  void SetText(const std::string& value) override {
    {
      std::lock_guard lock(mutex);
      text = value;
    }
    Post();
  }
  void SetFraction(double done) override {
    {
      std::lock_guard lock(mutex);
      fraction = done;
    }
    Post();
  }
  bool CancelAsked() const override { return cancel.load(); }

  // One queued delivery at a time: a worker reporting thousands of steps costs the window one
  // event per turn of its loop.
  void Post() {
    if (hook && hook(++reports)) cancel = true;
    if (posted.exchange(true)) return;
    QMetaObject::invokeMethod(task, &BackgroundTask::PostProgress, Qt::QueuedConnection);
  }

  // The work and what it ends with cross between the threads under `mutex`, and the work goes
  // back to the starting thread to end there: every hand-over is one a thread checker sees,
  // and nothing the work holds is destroyed on the worker.
  void Run() {
    const Work* run = nullptr;
    {
      std::lock_guard lock(mutex);
      run = &work;
    }
    Outcome ended;
    try {
      ended.finish = (*run)(*this);
    } catch (const WorkCancelled&) {
      ended.cancelled = true;
    } catch (...) {
      ended.error = std::current_exception();
    }
    std::lock_guard lock(mutex);
    outcome = std::move(ended);
    workEnded = true;
  }

  bool WorkEnded() {
    std::lock_guard lock(mutex);
    return workEnded;
  }

  // On the starting thread, once the worker is done: what the work and its outcome hold ends here.
  Outcome TakeOutcome() {
    std::lock_guard lock(mutex);
    work = nullptr;
    return std::exchange(outcome, {});
  }

  BackgroundTask* task;
  const std::function<bool(int)> hook;
  Work work;
  Outcome outcome;
  bool workEnded = false;
  std::atomic<int> reports{0};
  std::atomic<bool> cancel{false};
  std::atomic<bool> posted{false};
  std::mutex mutex;
  std::string text;
  double fraction = 0;
};

BackgroundTask::BackgroundTask(QObject* parent) : QObject(parent) {}

BackgroundTask::~BackgroundTask() {
  if (!running_) return;
  shared_->cancel = true;
  worker_.join();
  shared_->TakeOutcome();
}

bool BackgroundTask::Start(const std::string& text, Work work, Failed failed) {
  if (running_) return false;
  running_ = true;
  failed_ = std::move(failed);
  shared_ = std::make_shared<Shared>(this, reportHook_);
  {
    std::lock_guard lock(shared_->mutex);
    shared_->text = text;
    shared_->work = std::move(work);
  }
  // The word that the work ended is queued to this thread, carrying nothing (what it says is
  // read from `shared_` under its mutex); it is dropped with the task when the task goes first
  // (its destructor waits for the worker).
  worker_ = std::thread([shared = shared_] {
    shared->Run();
    QMetaObject::invokeMethod(shared->task, &BackgroundTask::WorkerEnded, Qt::QueuedConnection);
  });
  emit started(QString::fromStdString(text));
  return true;
}

void BackgroundTask::Cancel() {
  if (running_) shared_->cancel = true;
}

bool BackgroundTask::CancelAsked() const { return running_ && shared_->cancel.load(); }

bool BackgroundTask::Wait() {
  Complete();
  return lastDone_;
}

// Word from an earlier worker, whose end Wait already took in, finds the present work still
// running and is ignored.
void BackgroundTask::WorkerEnded() {
  if (running_ && shared_->WorkEnded()) Complete();
}

void BackgroundTask::PostProgress() {
  // After Cancel the work's last words are not shown: it is being given up.
  if (!running_ || shared_->cancel) return;
  shared_->posted = false;
  QString text;
  double fraction = 0;
  {
    std::lock_guard lock(shared_->mutex);
    text = QString::fromStdString(shared_->text);
    fraction = shared_->fraction;
  }
  emit progressed(text, fraction);
}

void BackgroundTask::Complete() {
  if (!running_) return;
  running_ = false;
  worker_.join();
  Outcome outcome = shared_->TakeOutcome();
  const bool cancelled = outcome.cancelled || shared_->cancel.load();
  Failed failed = std::exchange(failed_, nullptr);
  bool done = false;
  if (!cancelled) {
    try {
      if (outcome.error) std::rethrow_exception(outcome.error);
      if (outcome.finish) outcome.finish();
      done = true;
    } catch (...) {
      if (failed) failed(std::current_exception());
    }
  }
  lastDone_ = done;
  emit ended(done);
}
