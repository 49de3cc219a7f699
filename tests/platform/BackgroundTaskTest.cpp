/*
 * Checks BackgroundTask: Start runs the work on another thread, while the Finish callable the work
 * returns runs on the thread that called Start. Progress and ended signals also arrive on that
 * thread, delivered through its event loop. Watch must connect to the signals before Start so that
 * none are missed. Record collects what arrived, Failure stores the message of the exception the
 * work threw, and RunEventsUntil pumps the event loop until a condition holds.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <atomic>
#include <stdexcept>

#include "platform/BackgroundTask.h"

namespace {
// texts holds each progress text, ends each ended flag in arrival order, finishedOn the thread the
// Finish ran on, and failure the text of a caught exception.
struct Record {
  std::vector<QString> texts;
  std::vector<bool> ends;
  QThread* finishedOn = nullptr;
  std::string failure;
};

void Watch(BackgroundTask& task, Record& record) {
  QObject::connect(&task, &BackgroundTask::progressed,
                   [&record](const QString& text, double) { record.texts.push_back(text); });
  QObject::connect(&task, &BackgroundTask::ended, [&record](bool done) { record.ends.push_back(done); });
}

// Rethrowing the exception_ptr is how its message is read; only std::exception types are caught.
BackgroundTask::Failed Failure(Record& record) {
  return [&record](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      record.failure = e.what();
    }
  };
}

// Up to 2000 turns, each of at most 5 ms of events plus a 1 ms sleep, so a task that never ends
// makes the following expectations fail instead of hanging the test.
void RunEventsUntil(const std::function<bool()>& done) {
  for (int turn = 0; turn < 2000 && !done(); ++turn) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
}
}  // namespace

TEST(BackgroundTask, TheResultIsTakenInOnTheStartingThreadAndProgressArrivesThereCoalesced) {
  BackgroundTask task;
  Record record;
  Watch(task, record);
  QThread* workedOn = nullptr;
  ASSERT_TRUE(task.Start(
      "Working",
      [&](Progress& progress) -> BackgroundTask::Finish {
        workedOn = QThread::currentThread();
        // A thousand fraction reports in a tight loop; the check below allows fewer than 100 text
        // signals.
        for (int step = 0; step < 1000; ++step) progress.SetFraction(step / 1000.0);
        progress.SetText("Almost");
        return [&record] { record.finishedOn = QThread::currentThread(); };
      },
      Failure(record)));
  EXPECT_TRUE(task.Busy());
  // Start returns false while the first work is still busy.
  EXPECT_FALSE(task.Start(
      "Another", [](Progress&) { return BackgroundTask::Finish(); }, Failure(record)))
      << "a second piece of work is refused while one runs";
  RunEventsUntil([&] { return !record.ends.empty(); });

  EXPECT_NE(workedOn, QThread::currentThread());
  EXPECT_EQ(record.finishedOn, QThread::currentThread());
  EXPECT_EQ(record.ends, std::vector<bool>{true});
  EXPECT_FALSE(task.Busy());
  ASSERT_FALSE(record.texts.empty());
  EXPECT_LT(record.texts.size(), 100u) << "a thousand reports are not a thousand events";
  EXPECT_EQ(record.texts.back(), "Almost");
}

TEST(BackgroundTask, CancelledOrFailedWorkHandsNothingBack) {
  struct Case {
    const char* name;
    bool cancelWhileRunning;
    bool cancelAfterFinishing;
    bool raise;
    std::vector<bool> ends;
    std::string failure;
  };
  const Case cases[] = {
      {"cancel while it runs", true, false, false, {false}, ""},
      {"cancel after it finished, before the result was taken", false, true, false, {false}, ""},
      {"an error", false, false, true, {false}, "broken file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BackgroundTask task;
    Record record;
    Watch(task, record);
    bool finished = false;
    std::atomic<bool> running{false};
    task.Start(
        "Working",
        [&](Progress& progress) -> BackgroundTask::Finish {
          // The test thread waits on this flag so it never cancels before the work has begun.
          running = true;
          if (c.raise) throw std::runtime_error("broken file");
          // This loop ends only when StopIfCancelled throws.
          while (c.cancelWhileRunning) {
            progress.StopIfCancelled();
            QThread::msleep(1);
          }
          return [&finished] { finished = true; };
        },
        Failure(record));
    while (!running) QThread::msleep(1);
    if (c.cancelWhileRunning) task.Cancel();
    if (c.cancelAfterFinishing) {
      // 20 ms gives the worker time to return its Finish before Cancel, so a result is waiting but
      // has not been taken, because no events were processed.
      QThread::msleep(20);
      task.Cancel();
    }
    task.Wait();
    EXPECT_FALSE(finished);
    EXPECT_EQ(record.ends, c.ends);
    // The case flags set beforehand decide the outcome: only the raising case leaves a failure
    // text, and every case expects a single ended(false).
    EXPECT_EQ(record.failure, c.failure);
    RunEventsUntil([] { return true; });
    EXPECT_EQ(record.ends, c.ends) << "the watcher's late notice ends nothing twice";
  }
}

TEST(BackgroundTask, GoingAwayStopsTheWorkerAndWaitsForIt) {
  std::atomic<bool> stopped{false};
  {
    BackgroundTask task;
    task.Start(
        "Working",
        [&](Progress& progress) -> BackgroundTask::Finish {
          try {
            for (;;) {
              progress.StopIfCancelled();
              QThread::msleep(1);
            }
          } catch (const WorkCancelled&) {
            stopped = true;
            // Rethrowing lets the task see the cancellation; no failure handler is given here
            // (nullptr).
            throw;
          }
        },
        nullptr);
  }
  // The flag is already set when the task's scope has ended, so its destructor cancelled the work
  // and waited for the worker.
  EXPECT_TRUE(stopped);
}
