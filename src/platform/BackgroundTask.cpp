#include "platform/BackgroundTask.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <mutex>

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

  BackgroundTask* task;
  const std::function<bool(int)> hook;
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
  future_.waitForFinished();
}

bool BackgroundTask::Start(const std::string& text, Work work, Failed failed) {
  if (running_) return false;
  running_ = true;
  failed_ = std::move(failed);
  shared_ = std::make_shared<Shared>(this, reportHook_);
  shared_->text = text;
  future_ = QtConcurrent::run([shared = shared_, work = std::move(work)]() -> Outcome {
    Outcome outcome;
    try {
      outcome.finish = work(*shared);
    } catch (const WorkCancelled&) {
      outcome.cancelled = true;
    } catch (...) {
      outcome.error = std::current_exception();
    }
    return outcome;
  });
  watcher_ = std::make_unique<QFutureWatcher<Outcome>>();
  QFutureWatcher<Outcome>* watcher = watcher_.get();
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
    if (watcher == watcher_.get()) Complete();
  });
  watcher->setFuture(future_);
  emit started(QString::fromStdString(text));
  return true;
}

void BackgroundTask::Cancel() {
  if (running_) shared_->cancel = true;
}

bool BackgroundTask::CancelAsked() const { return running_ && shared_->cancel.load(); }

bool BackgroundTask::Wait() {
  if (running_) {
    future_.waitForFinished();
    Complete();
  }
  return lastDone_;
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
  Outcome outcome = future_.result();
  watcher_.release()->deleteLater();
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
