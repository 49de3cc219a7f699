// Opening a project runs on a worker: cancelled or failed at any report, it leaves the document
// as it was; while it runs, the window's thread goes on.
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <stdexcept>

#include "EditorFixture.h"
#include "builder/LevelPicture.h"
#include "export/LevelExport.h"
#include "platform/BackgroundTask.h"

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
  const std::string text = ProjectText();
  const std::vector<EObject*> objects = e.ChosenObjects();
  const ELandScape* terrain = scene().Landscape.get();
  const QImage minimap = view.minimap;
  std::vector<const EObject*> table;
  for (const auto& object : scene().Objects) table.push_back(object.get());

  int reports = 0;
  for (int stopAt = 1;; ++stopAt) {
    for (bool fail : {false, true}) {
      SCOPED_TRACE((fail ? "failing at report " : "cancelled at report ") + std::to_string(stopAt));
      e.Work().SetReportHook([&, stopAt, fail](int report) {
        reports = std::max(reports, report);
        if (fail && report == stopAt) throw std::runtime_error("the disk went away");
        return report == stopAt;
      });
      const std::size_t messages = dialogs.Messages().size();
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
        ASSERT_EQ(dialogs.Messages().size(), messages + 1);
        EXPECT_NE(dialogs.Messages().back().find("the disk went away"), std::string::npos);
        EXPECT_NE(dialogs.Messages().back().find("the scene is as it was"), std::string::npos);
      } else {
        EXPECT_EQ(dialogs.Messages().size(), messages);
      }
    }
  }
}

// Discard only answers the question: while the chosen project is read the unsaved move and
// stroke stay, and an open cancelled or failing on the worker leaves them, the history and the
// modified mark as they were. Nothing is ever written: reopening the project itself shows the
// ground as it was saved.
TEST_F(OpenWorkTest, DiscardedChangesStayUntilTheChosenProjectIsIn) {
  Editor& e = Start();
  const std::string valley = WriteValley(), hills = WriteHills();
  ASSERT_TRUE(OpenNow(e, valley));
  const std::string savedHeightmap = Bytes("\\valley.hmp");
  const std::vector<LitVertex> savedGround = scene().Landscape->Vertices();
  e.ChooseObject(0);
  e.MoveChosen(0, 1, 0, 25);
  LevelPicture canvas(81, 81);
  canvas.SetPicture(e.Heightmap());
  for (int i = 0; i < 6; ++i) canvas.SetLevel(30 + i, 20, 200);
  ASSERT_TRUE(e.CommitCanvas(canvas.Image()));
  const QImage painted = e.Heightmap();
  const std::string changed = ProjectText();

  for (bool fail : {false, true}) {
    SCOPED_TRACE(fail ? "failing" : "cancelled");
    e.Work().SetReportHook([&, fail](int report) {
      if (fail && report == 2) throw std::runtime_error("the disk went away");
      return report == 2;
    });
    dialogs.AnswerChoice("Discard");
    ASSERT_TRUE(e.OpenProject(hills));
    EXPECT_FALSE(e.WaitForWork());
    EXPECT_TRUE(dialogs.AllAnswered());
    EXPECT_TRUE(e.IsModified());
    EXPECT_EQ(e.History().count(), 2);
    EXPECT_EQ(e.History().index(), 2);
    EXPECT_EQ(ProjectText(), changed);
    EXPECT_EQ(e.Heightmap(), painted);
    EXPECT_EQ(Bytes("\\valley.hmp"), savedHeightmap);
  }

  e.Work().SetReportHook({});
  dialogs.AnswerChoice("Discard");
  ASSERT_TRUE(OpenNow(e, valley));
  EXPECT_FALSE(e.IsModified());
  EXPECT_EQ(Bytes("\\valley.hmp"), savedHeightmap);
  EXPECT_EQ(scene().Object(1).Position().y, 200);
  EXPECT_TRUE(scene().Landscape->Vertices() == savedGround);
}

TEST_F(OpenWorkTest, TheWindowsThreadRunsItsTimersWhileAProjectOpens) {
  Editor& e = Start();
  const std::string hills = WriteHills();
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
  EXPECT_GE(ticks, 3 * reports);
  EXPECT_GE(reports, 3);
}

// Export Level builds the level on the worker; its Cancel writes nothing and asks nothing, and an
// export left to end asks where and writes what the export library writes.
TEST_F(OpenWorkTest, ExportLevelBuildsOnTheWorkerAndItsCancelWritesNothing) {
  Start();
  ASSERT_TRUE(OpenNow(*editor, WriteValley()));
  const LevelOptions options{.sealed = true, .roofHeight = 200, .cleanGround = true};
  const std::string out = files.Full("\\level.jms");

  ASSERT_TRUE(editor->ExportLevel(options, "\t"));
  EXPECT_TRUE(editor->Busy());
  editor->CancelWork();
  EXPECT_FALSE(editor->WaitForWork());
  EXPECT_TRUE(dialogs.Requests().empty());
  EXPECT_FALSE(std::filesystem::exists(out));

  dialogs.AnswerSaveFile(out);
  ASSERT_TRUE(editor->ExportLevel(options, "\t"));
  EXPECT_TRUE(editor->WaitForWork());
  EXPECT_TRUE(dialogs.AllAnswered());
  EXPECT_EQ(ReadWholeFile(out),
            LevelJmsText(BuildLevelMesh(*scene().Landscape, scene().Ground, scene().Objects, options, {}), "\t",
                         out));
}
