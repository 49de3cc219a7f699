// The main loop on Qt's event loop, without a window: frames follow each other through the event
// loop, a pause waits without drawing, a frame never runs inside another, and the end is told.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <algorithm>

#include "app/view/MainLoop.h"

namespace {
struct Counted {
  int frames = 0, cursors = 0, exits = 0;
  MainLoop loop{{.frame = [this] { return ++frames, false; },
                 .showCursor = [this] { ++cursors; },
                 .exitRequested = [this] { ++exits; }}};
};

void RunEventsFor(int ms) {
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs the event loop until `done` holds (a generous limit keeps a busy machine from failing it).
template <typename Done>
bool RunEventsUntil(Done done) {
  QDeadlineTimer deadline(5000);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}
}  // namespace

TEST(MainLoop, FramesFollowEachOtherUntilAPauseAndResumeWhenAsked) {
  Counted c;
  c.loop.Run();
  EXPECT_TRUE(RunEventsUntil([&] { return c.frames >= 3; }));

  c.loop.Pause();
  EXPECT_TRUE(RunEventsUntil([&] { return c.loop.Paused(); }));
  EXPECT_EQ(c.cursors, 1);
  const int paused = c.frames;
  RunEventsFor(60);
  EXPECT_EQ(c.frames, paused);

  c.loop.Resume();
  EXPECT_TRUE(RunEventsUntil([&] { return c.frames > paused; }));
  EXPECT_TRUE(c.loop.Running());
}

TEST(MainLoop, AFrameThatRunsEventsStartsNoFrameInsideIt) {
  // A failing frame shows a message, whose event loop runs while the frame is still on.
  int depth = 0, deepest = 0, frames = 0;
  MainLoop* running = nullptr;
  MainLoop loop{{.frame =
                     [&] {
                       ++frames;
                       deepest = std::max(deepest, ++depth);
                       if (frames == 1) {
                         running->Step();
                         RunEventsFor(30);
                       }
                       --depth;
                       return false;
                     },
                 .showCursor = [] {},
                 .exitRequested = [] {}}};
  running = &loop;
  loop.Run();
  EXPECT_TRUE(RunEventsUntil([&] { return frames >= 3; }));
  EXPECT_EQ(deepest, 1);
  loop.End();
}

TEST(MainLoop, AnExitAskedForWhilePausedIsToldOnce) {
  Counted c;
  c.loop.SetManual(true);
  c.loop.Run();
  c.loop.Pause();
  c.loop.Step();
  ASSERT_TRUE(c.loop.Paused());
  c.loop.RequestExit();
  QCoreApplication::processEvents();
  EXPECT_EQ(c.exits, 1);
  c.loop.End();
  c.loop.Step();
  EXPECT_EQ(c.frames, 0);
}

// Requests made while the loop runs: a pause withdrawn before the next frame never happens, and
// an exit ends the loop before its next frame.
TEST(MainLoop, RequestsMadeWhileRunningTakeEffectAtTheNextStep) {
  Counted c;
  c.loop.SetManual(true);
  c.loop.Run();
  c.loop.Pause();
  c.loop.Resume();
  c.loop.Step();
  EXPECT_EQ(c.frames, 1);
  EXPECT_TRUE(c.loop.Running());

  c.loop.RequestExit();
  c.loop.Step();
  EXPECT_EQ(c.frames, 1);
  EXPECT_EQ(c.exits, 1);
}

// With nothing moving the loop rests after a frame and draws again only when asked; a pause or
// an exit asked for while it rests is still taken.
TEST(MainLoop, AStillViewRestsUntilAFrameIsAskedFor) {
  int frames = 0, exits = 0;
  bool still = true;
  MainLoop loop{{.frame = [&] { return ++frames, false; },
                 .showCursor = [] {},
                 .exitRequested = [&] { ++exits; },
                 .still = [&] { return still; }}};
  loop.Run();
  EXPECT_TRUE(RunEventsUntil([&] { return loop.Resting(); }));
  RunEventsFor(80);
  EXPECT_EQ(frames, 1);

  loop.RequestFrame();
  loop.RequestFrame();
  RunEventsFor(80);
  EXPECT_EQ(frames, 2);

  still = false;  // flying: frames follow each other without being asked for
  loop.RequestFrame();
  EXPECT_TRUE(RunEventsUntil([&] { return frames >= 5; }));
  still = true;
  EXPECT_TRUE(RunEventsUntil([&] { return loop.Resting(); }));

  loop.Pause();
  EXPECT_TRUE(RunEventsUntil([&] { return loop.Paused(); }));
  loop.RequestExit();
  EXPECT_TRUE(RunEventsUntil([&] { return exits == 1; }));
}
