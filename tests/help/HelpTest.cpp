// The help settings, the online help window, the instructions and the about box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QWebEngineView>

#include "help/Form1.h"
#include "help/Form3.h"
#include "help/FrmAbout.h"
#include "help/HelpSettings.h"
#include "help/HelpWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

namespace {
// Builds the file URL that the help code should produce for a path inside the test's temporary
// folder, so comparisons hold wherever that folder lies.
QUrl LocalFile(const TempFolder& folder, const std::string& relative) {
  return QUrl::fromLocalFile(QString::fromStdString(folder.File(relative)));
}

class HelpTest : public testing::Test {
 protected:
  TempFolder home;
  // Declared after home so that it is built from home's path; each test's program folder is that
  // empty temporary folder.
  ProgramFolderOverride programFolder{home.Path()};
};

class HelpWindowTest : public HelpTest {
 protected:
  void SetUp() override {
    // Windows can only be made under a QApplication; a core-only application skips these tests
    // instead of failing.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) QORV_SKIP() << "needs a display";
  }
  ScriptedDialogs dialogs;
};
}  // namespace

// Entry 1 gives both caption and address, entry 2 only an address, and entry 3 nothing, so entries
// 2 and 3 keep their default captions and the relative address resolves against the program
// folder.
TEST_F(HelpTest, EntriesComeFromTheSettingsFileWithDefaultsForWhatIsMissing) {
  home.Write("help.ini",
             "[OnlineHelp]\n"
             "Entry1Caption=\"Team Wiki\"\n"
             "Entry1Address=\"https://wiki.example.org/levels\"\n"
             "Entry2Address=\"guide/start.html#first\"\n");
  const std::vector<HelpEntry> entries = OnlineHelpEntries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].caption, "Team Wiki");
  EXPECT_EQ(entries[0].address, QUrl("https://wiki.example.org/levels"));
  EXPECT_EQ(entries[1].caption, "Painting Terrain");
  // The fragment is set after fromLocalFile, which would otherwise take "#first" as part of the
  // file name.
  QUrl second = LocalFile(home, "guide/start.html");
  second.setFragment("first");
  EXPECT_EQ(entries[1].address, second);
  EXPECT_EQ(entries[2].caption, "Mouse and Keys");
}

// With no help.ini every entry points to a local file, the first to help/index.html in the program
// folder.
TEST_F(HelpTest, WithoutASettingsFileTheLocalHelpIsOffered) {
  const std::vector<HelpEntry> entries = OnlineHelpEntries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].address, LocalFile(home, "help/index.html"));
  for (const HelpEntry& entry : entries)
    EXPECT_TRUE(entry.address.isLocalFile()) << entry.caption.toStdString();
}

// Uses the built program folder rather than a temporary one, so the first page must really exist
// on disk.
TEST(ShippedHelp, TheFirstEntryIsAPageThatShipsWithTheProgram) {
  ProgramFolderOverride built(BuiltProgramFolder());
  const std::vector<HelpEntry> entries = OnlineHelpEntries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].address,
            QUrl::fromLocalFile(QString::fromStdString(BuiltProgramFolder() + "/help/index.html")));
  EXPECT_TRUE(QFileInfo::exists(entries[0].address.toLocalFile()));
}

TEST_F(HelpWindowTest, TwoEntriesLeaveOneWindowShowingTheSecondPage) {
  home.Write("page1.html", "<html><head><title>First</title></head><body>one</body></html>");
  home.Write("page2.html", "<html><head><title>Second</title></head><body>two</body></html>");
  home.Write("help.ini", "[OnlineHelp]\nEntry1Address=page1.html\nEntry2Address=page2.html\n");
  HelpWindows help(dialogs, nullptr);

  help.ShowOnlineHelp(0);
  Form1* window = help.OnlineHelp();
  ASSERT_TRUE(window);
  // The second call must reuse the window the first opened, so both the pointer and the count of
  // top-level widgets stay the same.
  help.ShowOnlineHelp(1);
  EXPECT_EQ(help.OnlineHelp(), window);
  EXPECT_EQ(QApplication::topLevelWidgets().count(window), 1);
  // The web view loads asynchronously, so the test waits up to 20 seconds for the second page's
  // title before checking its URL.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->webb->title() == "Second"; }, 20000))
      << window->webb->title().toStdString();
  EXPECT_EQ(window->webb->url(), LocalFile(home, "page2.html"));
  EXPECT_EQ(window->windowTitle(), "QORV - Online Help");
}

TEST_F(HelpWindowTest, TheBrowserFillsTheWindowWhenItIsResized) {
  Form1 window;
  window.show();
  // Shrinking as well as growing checks that the browser tracks every resize, not just the first;
  // events are processed so that the resize takes effect.
  for (QSize size : {QSize(855, 647), QSize(400, 300), QSize(1000, 700)}) {
    window.resize(size);
    QApplication::processEvents();
    EXPECT_EQ(window.webb->geometry(), window.rect());
  }
}

TEST_F(HelpWindowTest, OfflineHelpSaysSo) {
  // ScriptedDialogs records the message instead of showing it, so its text and title can be
  // checked.
  HelpWindows help(dialogs, nullptr);
  help.ShowOfflineHelp();
  ASSERT_EQ(dialogs.Requests().size(), 1u);
  EXPECT_EQ(dialogs.Requests()[0].text, "Help is not yet available.");
  EXPECT_EQ(dialogs.Requests()[0].title, "QORV Help");
}

TEST_F(HelpWindowTest, AboutShowsThePictureAndOkHidesIt) {
  {
    // Made and destroyed before the picture exists, so the later box loads the picture afresh.
    FrmAbout withoutPicture;  // the box still opens and names the missing file
    EXPECT_NE(withoutPicture.picture->text().indexOf("qorv.bmp"), -1);
  }
  QImage picture(100, 17, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  // Writing an empty file first creates the AppFiles folder, which QImage::save does not do.
  home.Write("AppFiles/qorv.bmp", "");
  ASSERT_TRUE(picture.save(QString::fromStdString(home.File("AppFiles/qorv.bmp")), "BMP"));

  HelpWindows help(dialogs, nullptr);
  help.ShowAbout();
  FrmAbout* about = help.About();
  ASSERT_TRUE(about);
  EXPECT_TRUE(about->isVisible());
  EXPECT_FALSE(about->picture->pixmap().isNull());
  EXPECT_FALSE(about->creditLabel->text().isEmpty());
  // Ok only hides the box: the next ShowAbout returns the same object and shows it again.
  about->okButton_Click();
  EXPECT_FALSE(about->isVisible());
  help.ShowAbout();
  EXPECT_EQ(help.About(), about);
  EXPECT_TRUE(about->isVisible());
}

TEST_F(HelpWindowTest, InstructionsNameNoAddress) {
  HelpWindows help(dialogs, nullptr);
  help.ShowInstructions();
  ASSERT_TRUE(help.Instructions());
  const QString text = help.Instructions()->instructionsBox->toPlainText();
  // "12. " shows that the numbered steps run at least that far.
  EXPECT_TRUE(text.contains("12. "));
  EXPECT_FALSE(text.contains("http")) << text.toStdString();
  EXPECT_FALSE(text.contains("www.")) << text.toStdString();
}
