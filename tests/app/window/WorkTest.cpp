// Long work in the window: while a project opens, the banner shows how far it has got with a
// Cancel, the document's commands are off and the view still flies; Cancel or closing the window
// gives the work up and leaves the project as it was.
#include <QAction>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QThread>
#include <atomic>

#include "MainWindowFixture.h"
#include "platform/BackgroundTask.h"
#include "project/ui/FrmNew.h"
#include "terrain/ui/FrmLights.h"

namespace {
// Holds the work at its first report until it is cancelled.
void HoldUntilCancelled(Editor& editor, std::atomic<bool>& held) {
  // The hook runs on the worker with each report number. At report 1 it sets held and then polls
  // CancelAsked every millisecond, for at most ten seconds, so the work stays parked mid-open
  // while the test inspects the window. It returns false in every case. The lambda captures editor
  // and held by reference, so both must outlive the work; the tests keep held alive on their own
  // stack until the work ends.
  editor.Work().SetReportHook([&editor, &held](int report) {
    if (report != 1) return false;
    held = true;
    QDeadlineTimer limit(10000);
    while (!editor.Work().CancelAsked() && !limit.hasExpired()) QThread::msleep(1);
    return false;
  });
}

// Pumps the test thread's event loop so that updates queued by the worker reach the window.
// Returns the final value of done, so a ten-second timeout shows up as false and the ASSERT fails
// instead of hanging.
bool RunEventsUntil(const std::function<bool()>& done) {
  QDeadlineTimer limit(10000);
  while (!done() && !limit.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}
}  // namespace

// Walks one cancelled open from start to finish: the banner and the disabled commands while the
// worker is held, flying the view during the work, a refused second open, and then the state left
// behind by Cancel.
TEST_F(EditorTest, WhileAProjectOpensTheBannerOffersCancelAndTheCommandsWait) {
  FrmMain& w = Start(WriteProject("valley.qorv", "Valley"));
  const std::string hills = WriteProject("hills.qorv", "Hills");
  std::atomic<bool> held{false};
  HoldUntilCancelled(w.Document(), held);
  auto* progress = Find<QProgressBar>("workProgress");
  auto* cancel = Find<QPushButton>("cancelWorkButton");
  EXPECT_FALSE(progress->isVisible());
  EXPECT_FALSE(cancel->isVisible());

  w.OpenProject(hills);
  // Waiting until held is set means the worker is parked at report 1, so the busy state checked
  // below cannot change underneath the test.
  ASSERT_TRUE(RunEventsUntil([&] { return held.load(); }));
  EXPECT_TRUE(progress->isVisible());
  EXPECT_TRUE(cancel->isVisible());
  for (const char* command : {"openAction", "saveAction", "undoAction", "addObjectAction"}) {
    EXPECT_FALSE(Find<QAction>(command)->isEnabled()) << command;
  }
  EXPECT_FALSE(Find<QPushButton>("addObjectButton")->isEnabled());
  // Exit stays enabled so the program can still be left while work runs.
  EXPECT_TRUE(Find<QAction>("exitAction")->isEnabled());
  // The view still flies: with the middle button held, W moves the camera.
  const D3DVECTOR before = camera().CamPos;
  // A higher speed makes the camera's movement over two steps large enough to detect.
  Find<QSlider>("speedSlider")->setValue(40);
  // Flying is tied to the held middle button. The key press only moves the camera while the button
  // is down, so press and release bracket the key.
  Mouse(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, {100, 100});
  QTest::keyPress(w.View(), Qt::Key_W);
  Step();
  Step();
  QTest::keyRelease(w.View(), Qt::Key_W);
  Mouse(QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, {100, 100});
  EXPECT_NE(camera().CamPos, before);
  // A second open is refused while this one runs.
  Find<QAction>("openAction")->trigger();
  // The refused open asks for no file, so no dialog request is recorded.
  EXPECT_TRUE(dialogs.Requests().empty());

  // Clicking Cancel makes CancelAsked true, which releases the hook, and the work then gives up.
  cancel->click();
  ASSERT_TRUE(RunEventsUntil([&] { return !w.Document().Busy(); }));
  EXPECT_EQ(Shown(w), "Valley - Qorvane");
  EXPECT_EQ(Find<QLabel>("loadingLabel")->text(), "Cancelled: the project is as it was");
  EXPECT_FALSE(progress->isVisible());
  EXPECT_FALSE(cancel->isVisible());
  EXPECT_TRUE(Find<QAction>("openAction")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>("addObjectButton")->isEnabled());
  // A cancelled open leaves nothing on the undo stack.
  EXPECT_FALSE(Find<QAction>("undoAction")->isEnabled()) << "nothing to undo";
  // The two objects are those of the valley project, which stays open.
  EXPECT_EQ(scene().ObjectCount(), 2);
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(EditorTest, ClosingTheWindowWhileAProjectOpensEndsTheProgram) {
  FrmMain& w = Start(WriteProject("valley.qorv", "Valley"));
  std::atomic<bool> held{false};
  HoldUntilCancelled(w.Document(), held);
  w.OpenProject(WriteProject("hills.qorv", "Hills"));
  ASSERT_TRUE(RunEventsUntil([&] { return held.load(); }));

  // Closing ends the program once, and by the time close returns the work is no longer busy.
  w.close();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(w.Document().Busy());
  EXPECT_EQ(Shown(w), "Valley - Qorvane") << "the open was given up, not finished";
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(EditorTest, AWizardsProjectWhoseOpenIsCancelledBringsTheWizardBack) {
  keepWizard = true;
  FrmMain& w = Start();
  FrmNew& wizard = w.Tools().Wizard();
  ASSERT_TRUE(wizard.isVisible());
  std::atomic<bool> held{false};
  HoldUntilCancelled(w.Document(), held);
  // The answers are queued in the order the wizard asks for them: the project file, then the
  // heightmap file, then the project's name.
  dialogs.AnswerSaveFile(folder.File("new.qorv"));
  dialogs.AnswerSaveFile(folder.File("new.hmp"));
  dialogs.AnswerInputBox("Fresh");
  wizard.findChild<QPushButton*>("newTerrainButton")->click();
  ASSERT_TRUE(RunEventsUntil([&] { return held.load(); }));
  // The wizard hides while its project's open is running.
  EXPECT_FALSE(wizard.isVisible());

  // Cancelling through the document takes the same path as the banner's Cancel button.
  w.Document().CancelWork();
  ASSERT_TRUE(RunEventsUntil([&] { return !w.Document().Busy(); }));
  EXPECT_TRUE(wizard.isVisible());
  EXPECT_NE(Shown(w), "Fresh - Qorvane");
}

TEST_F(EditorTest, ABakeOnTheWorkerLeavesTheBannerAsItWas) {
  std::string lights;
  for (int k = 0; k < 12; ++k) {
    // Twelve lights, spaced 1000 apart along x from 500 to 11500, so the shadow bake has enough to
    // do that it runs on the worker.
    lights += "\"l\",1," + std::to_string(500 + 1000 * k) + ",2500,3000,0,-1,0,200,200,200\r\n";
  }
  FrmMain& w = Start(folder.Write(
      "lit.qorv", "\"m\",\"\\default.hmp\",\"\\blood ground.bmp\"\r\n" + lights + "\"a\",\"Lit\"\r\n"));
  auto* banner = Find<QLabel>("loadingLabel");
  const QString before = banner->text();
  w.Tools().ShowLights();
  w.Tools().Lights().findChild<QCheckBox*>("Shadows")->click();
  EXPECT_TRUE(w.Document().Busy()) << "twelve lights are baked on the worker";
  // WaitForWork must report success, so the bake finished instead of timing out.
  ASSERT_TRUE(w.Document().WaitForWork());
  // The bake reports nothing on the banner, so its text is the one it had before.
  EXPECT_EQ(banner->text(), before);
  EXPECT_FALSE(Find<QProgressBar>("workProgress")->isVisible());
}
