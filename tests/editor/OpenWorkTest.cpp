// Opening a project runs on a worker: cancelled or failed at any report, it leaves the document
// as it was; while it runs, the window's thread goes on.
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <stdexcept>

#include "EditorFixture.h"
#include "platform/BackgroundTask.h"

// Adds a second project to open over the first, so a stopped open can be checked against the
// project already loaded.
class OpenWorkTest : public EditorCoreTest {
 protected:
  // A second project: another heightmap, three objects, its own name and camera.
  std::string WriteHills() {
    files.WriteHeightmap("\\hills.hmp", 90);
    return files.Write("\\hills.qorv",
                       "\"m\",\"\\hills.hmp\",\"\\blood ground.bmp\"\r\n"
                       "\"o\",\"\\models\\box.vtr\",100,0,100,1,0,0\r\n"
                       "\"o\",\"\\models\\box.vtr\",200,0,200,1,0,0\r\n"
                       "\"o\",\"\\models\\box.vtr\",300,0,300,1,0,0\r\n"
                       "\"a\",\"Hills\"\r\n\"c\",10,20,30,1,0,0,60\r\n");
  }
};

TEST_F(OpenWorkTest, AnOpenCancelledOrFailingAtAnyReportLeavesTheDocumentAsItWas) {
  Editor& e = Start();
  const std::string valley = WriteValley(), hills = WriteHills();
  ASSERT_TRUE(OpenNow(e, valley));
  // Snapshot of the document before any open of hills. Pointers are kept so the checks below see
  // the very same objects, not equal copies.
  const std::string text = ProjectText();
  const std::vector<EObject*> objects = e.ChosenObjects();
  const ELandScape* terrain = scene().Landscape.get();
  const QImage minimap = view.minimap;
  std::vector<const EObject*> table;
  for (const auto& object : scene().Objects) table.push_back(object.get());

  int reports = 0;
  // stopAt rises from 1. For each value the hook first cancels at that report by returning true,
  // then throws there. reports records the highest report seen, so once stopAt passes it no report
  // stops the open. With reports 1 to 3, each of stopAt 1 to 3 stops the open twice, and stopAt 4
  // loads the project.
  for (int stopAt = 1;; ++stopAt) {
    for (bool fail : {false, true}) {
      SCOPED_TRACE((fail ? "failing at report " : "cancelled at report ") + std::to_string(stopAt));
      e.Work().SetReportHook([&, stopAt, fail](int report) {
        reports = std::max(reports, report);
        if (fail && report == stopAt) throw std::runtime_error("the disk went away");
        return report == stopAt;
      });
      const std::size_t messages = dialogs.Messages().size();
      // OpenProject only starts the work; Busy stays true until WaitForWork.
      ASSERT_TRUE(e.OpenProject(hills));
      EXPECT_TRUE(e.Busy());
      const bool loaded = e.WaitForWork();
      if (stopAt > reports) {
        // Every report has been tried: this open ran to its end.
        ASSERT_TRUE(loaded);
        EXPECT_EQ(scene().Project.CurrentProjectName, "Hills");
        EXPECT_GE(stopAt, 3);
        return;
      }
      EXPECT_FALSE(loaded);
      EXPECT_FALSE(e.Busy());
      // After a stop, everything is as before: text, file, terrain and object pointers, minimap,
      // modified flag and an empty history.
      EXPECT_EQ(ProjectText(), text);
      EXPECT_EQ(scene().Project.ProjectFile, valley);
      EXPECT_EQ(scene().Landscape.get(), terrain);
      EXPECT_EQ(view.minimap, minimap);
      std::vector<const EObject*> now;
      for (const auto& object : scene().Objects) now.push_back(object.get());
      EXPECT_EQ(now, table);
      EXPECT_FALSE(e.IsModified());
      EXPECT_EQ(e.History().count(), 0);
      if (fail) {
        // A throw shows one message holding the error's text and a note that the scene is
        // unchanged; a cancel shows none.
        ASSERT_EQ(dialogs.Messages().size(), messages + 1);
        EXPECT_NE(dialogs.Messages().back().find("the disk went away"), std::string::npos);
        EXPECT_NE(dialogs.Messages().back().find("the scene is as it was"), std::string::npos);
      } else {
        EXPECT_EQ(dialogs.Messages().size(), messages);
      }
    }
  }
}

TEST_F(OpenWorkTest, TheWindowsThreadRunsItsTimersWhileAProjectOpens) {
  Editor& e = Start();
  const std::string hills = WriteHills();
  // Atomic because the hook runs on the worker and reads what the window thread's timer writes.
  std::atomic<int> ticks{0}, reports{0};
  QTimer timer;
  timer.setInterval(5);
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start();
  // A slow reader: at each report the worker waits until the window's timer has ticked thrice.
  e.Work().SetReportHook([&](int) {
    ++reports;
    const int start = ticks;
    QDeadlineTimer limit(10000);
    while (ticks < start + 3 && !limit.hasExpired()) QThread::msleep(1);
    // Returning false lets the open go on.
    return false;
  });
  bool ended = false;
  QObject::connect(&e.Work(), &BackgroundTask::ended, [&] { ended = true; });
  ASSERT_TRUE(e.OpenProject(hills));
  EXPECT_FALSE(e.OpenProject(WriteValley())) << "a second open waits for no first one";
  QDeadlineTimer limit(60000);
  while (!ended && !limit.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  ASSERT_TRUE(ended);
  EXPECT_EQ(scene().Project.CurrentProjectName, "Hills");
  // Each report waited for three ticks, so ticks can only be this high if the timer ran while the
  // worker waited.
  EXPECT_GE(ticks, 3 * reports);
  EXPECT_GE(reports, 3);
}
