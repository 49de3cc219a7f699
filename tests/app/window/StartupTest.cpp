/*
 * Covers what the editor does at start-up, driven through the EditorTest fixture. Each test calls
 * Start with an optional command line, and for one test a view device, then checks the window
 * caption, the scene, the object list and the messages the fixture's dialogs collected. The
 * fixture's wizards counter records how often the project wizard was shown, and beforeLoad runs a
 * hook on the window before loading begins. Because start-up work runs on the window's thread, a
 * label's paints are caught with an event filter to see every text it showed on the way.
 */
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "MainWindowFixture.h"
#include "objects/EObject.h"
#include "platform/GraphicsDevice.h"
#include "terrain/ELandScape.h"

namespace {
// The texts a label showed each time it was painted, a text painted twice in a row once.
class PaintedTexts : public QObject {
 public:
  // Consecutive paints of the same text are merged into one entry, so a text set twice in a row
  // also appears once.
  std::vector<QString> texts;

 protected:
  // Returns false so the paint still reaches the label and the filter only observes. The cast
  // assumes the filter is installed only on QLabel objects, as the test below does.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      const QString text = static_cast<QLabel*>(watched)->text();
      if (texts.empty() || texts.back() != text) texts.push_back(text);
    }
    return false;
  }
};
}  // namespace

TEST_F(EditorTest, CommandLineOpensAProjectOrShowsTheWizard) {
  const std::string project = WriteProject("valley.qorv", "Valley");
  struct Case {
    std::string commandLine;
    int wizards;
    std::string caption;
    int objects;
  };
  // The empty and "/debug" command lines both leave an unsaved project and show the wizard once. A
  // project path opens that project, with its two objects, and shows no wizard.
  const Case cases[] = {
      {"", 1, "Qorvane - Unsaved Project", 0},
      {"/debug", 1, "Qorvane - Unsaved Project", 0},
      {project, 0, "Valley - Qorvane", 2},
  };
  for (const auto& c : cases) {
    // Start is called once per case, so the counter is reset before each one to count only that
    // start's wizards.
    wizards = 0;
    Start(c.commandLine);
    EXPECT_EQ(wizards, c.wizards) << c.commandLine;
    EXPECT_EQ(Shown(*window), c.caption) << c.commandLine;
    EXPECT_EQ(scene().ObjectCount(), c.objects) << c.commandLine;
    EXPECT_EQ(Find<QListWidget>("objectList")->count(), c.objects) << c.commandLine;
    // The default project is read first in every case.
    EXPECT_TRUE(scene().Landscape->IsLoaded()) << c.commandLine;
    EXPECT_TRUE(dialogs.Messages().empty()) << c.commandLine;
  }
  // The loop's last case is the project file, so these checks see the scene it left open.
  EXPECT_EQ(scene().Project.ProjectFile, project);
  EXPECT_EQ(scene().Object(1).Name(), "Crate");
  EXPECT_EQ(Find<QListWidget>("objectList")->item(1)->text(), "Tower");
}

// The command line is compared case-sensitively and as a whole, so "/DEBUG" is read as a project
// path.
TEST_F(EditorTest, CommandLineIsTakenWholeAndExactly) {
  // Not "/debug": an unreadable project, reported, and the editor keeps the default one.
  Start("/DEBUG");
  EXPECT_EQ(wizards, 0);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  // The single error message names the path that could not be read, so the user sees what was
  // tried.
  EXPECT_NE(dialogs.Messages()[0].find("/DEBUG"), std::string::npos);
  EXPECT_EQ(Shown(*window), "Qorvane - Unsaved Project");
  // The failed read does not stop start-up: the window is still shown with the unsaved default.
  EXPECT_TRUE(window->isVisible());
}

TEST_F(EditorTest, AfterLoadTheWindowIsReady) {
  FrmMain& w = Start();
  EXPECT_EQ(Find<QPushButton>("continueButton")->text(), "Continue");
  EXPECT_EQ(Find<QToolButton>("stopGoButton")->text(), "STOP");
  EXPECT_TRUE(Find<QFrame>("loadingBanner")->isVisible());
  EXPECT_EQ(Find<QLabel>("loadingLabel")->text(), "Welcome To QORV");
  EXPECT_EQ(Find<QPlainTextEdit>("separatorText")->toPlainText(), "\t");
  // The last mouse-down position starts at (300, 300) before any click.
  EXPECT_EQ(w.LastDownX, 300);
  EXPECT_EQ(w.LastDownY, 300);
  EXPECT_FALSE(w.AllowMovement);
  EXPECT_EQ(scene().Project.CurrentProjectName, "[null]");
  EXPECT_NE(w.D3DDevice(), nullptr);
  EXPECT_TRUE(w.Loop().Running());
  // The back buffer is square, as wide as the view.
  EXPECT_EQ(w.D3DDevice()->PresentParameters().BackBufferWidth, 633u);
  EXPECT_EQ(w.D3DDevice()->PresentParameters().BackBufferHeight, 633u);
}

// Each start-up text is painted when it is set, though start-up goes on working on the window's
// thread before the event loop runs.
TEST_F(EditorTest, EveryStartUpTextIsPaintedWhenItIsSet) {
  PaintedTexts painted;
  // Installed through beforeLoad so the filter is in place before the first start-up text is set.
  beforeLoad = [&](FrmMain& w) { w.findChild<QLabel*>("loadingLabel")->installEventFilter(&painted); };
  Start();
  const std::vector<QString> engine = {"Loading...QORV", "Loading...DirectX", "Loading...Lighting",
                                       "Loading...QORV", "Welcome To QORV"};
  // Later paints are allowed, but there must be at least the five engine texts before the slice
  // below is taken.
  ASSERT_GE(painted.texts.size(), engine.size());
  // "Loading...QORV" appears twice because the filter only merges repeats that come one after
  // another.
  EXPECT_EQ(std::vector<QString>(painted.texts.begin(), painted.texts.begin() + 5), engine);
}

TEST_F(EditorTest, WithoutA3DViewTheEditorSaysSoOnceAndKeepsWorking) {
  const std::string project = WriteProject("valley.qorv", "Valley");
  // ViewDevice::None starts the window with no 3D device, so D3DDevice stays null.
  FrmMain& w = Start(project, ViewDevice::None);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_NE(dialogs.Messages()[0].find("3D view cannot be shown"), std::string::npos);
  EXPECT_EQ(w.D3DDevice(), nullptr);
  EXPECT_EQ(Shown(w), "Valley - Qorvane");
  EXPECT_EQ(scene().ObjectCount(), 2);
  // A few frames run with no device to show that the loop tolerates its absence.
  for (int i = 0; i < 3; ++i) Step();

  // Save As and a terrain export still work.
  const std::string saved = folder.File("copy.qorv");
  dialogs.AnswerSaveFile(saved);
  Find<QAction>("saveAsAction")->trigger();
  const std::string jms = folder.File("terrain.jms");
  dialogs.AnswerSaveFile(jms);
  Find<QPushButton>("terrainJmsButton")->click();
  // The count is still one, so neither Save As nor the terrain export added a message of its own.
  EXPECT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_NE(ReadWholeFile(saved).find("\"a\",\"Valley\""), std::string::npos);
  // rfind with position 0 matches only at the start, so this checks that the export begins with
  // that line.
  EXPECT_EQ(ReadWholeFile(jms).rfind("8200\r\n", 0), 0u);
}
