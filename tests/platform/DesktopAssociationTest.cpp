/*
 * Checks the text builders that register the program with the desktop: quoting of Exec arguments,
 * escaping of string values, the full desktop entry, merging a default application into a mimeapps
 * list, and the MIME package XML. Each builder is a text function, and its result is compared with
 * the exact expected string. The full entry is also checked by desktop-file-validate when that
 * tool is installed, and skipped otherwise. The merge is run twice to show that a second merge
 * changes nothing.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include "platform/DesktopAssociation.h"
#include "platform/DesktopEntry.h"
#include "support/TestSupport.h"

TEST(DesktopEntry, ExecArgumentsReachTheProgramWhole) {
  struct Case {
    std::string argument, exec;
  } cases[] = {
      {"/opt/qorv/qorvproto", "/opt/qorv/qorvproto"},
      {"/opt/100%/qorvproto", "/opt/100%%/qorvproto"},  // not a field code
      {"/home/a b/qorvproto", "\"/home/a b/qorvproto\""},
      {"/x/\"q\" $HOME `id`/p", "\"/x/\\\"q\\\" \\$HOME \\`id\\`/p\""},
      {"/x/a\\b;c", "\"/x/a\\\\b;c\""},
      {"/x/it's", "\"/x/it's\""},
      {"", "\"\""},
  };
  // A plain path stays bare except that % becomes %%. Spaces and special characters bring double
  // quotes, and inside them ", $, ` and backslash each get a backslash. An apostrophe only brings
  // the quotes, and an empty argument becomes "".
  for (const Case& c : cases) EXPECT_EQ(DesktopExecArgument(c.argument), c.exec) << c.argument;
}

TEST(DesktopEntry, StringValuesEscapeBackslashesAndLineBreaks) {
  // In the file a quoted backslash therefore takes four backslashes.
  EXPECT_EQ(DesktopStringValue(DesktopExecArgument("/x/a\\b")), "\"/x/a\\\\\\\\b\"");
  EXPECT_EQ(DesktopStringValue("two\nlines\tand\r"), "two\\nlines\\tand\\r");
  // Only a leading space becomes \s; the spaces inside are kept as they are.
  EXPECT_EQ(DesktopStringValue(" lead and inner"), "\\slead and inner");
}

TEST(DesktopEntry, TheWrittenEntryIsValid) {
  TempFolder folder;
  DesktopApplication app{.name = "Qorvane",
                         .comment = "Maps",
                         .exec = DesktopExecArgument("/home/a b/$x\\y/qorvproto") + " %f",
                         .icon = "/home/a b/qorvproject.ico",
                         .mimeTypes = {"application/x-qorv-project"},
                         .categories = {"Graphics", "3DGraphics"}};
  std::string text = DesktopEntryText(app);
  // In Exec, $x becomes \$x through Exec quoting and then \\$x through string escaping, while the
  // backslash becomes four.
  EXPECT_NE(text.find("\nExec=\"/home/a b/\\\\$x\\\\\\\\y/qorvproto\" %f\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nMimeType=application/x-qorv-project;\n"), std::string::npos) << text;

  QString validator = QStandardPaths::findExecutable("desktop-file-validate");
  if (validator.isEmpty()) QORV_SKIP() << "desktop-file-validate is not installed";
  std::string path = folder.Write("qorvproto.desktop", text);
  QProcess process;
  process.start(validator, {QString::fromStdString(path)});
  ASSERT_TRUE(process.waitForFinished());
  // A zero exit code alone would still allow warnings, so the next check also requires empty
  // output.
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
  EXPECT_EQ(process.readAllStandardOutput().toStdString(), "") << text;
}

TEST(MimeAppsList, TheDefaultIsMergedIntoWhatIsThere) {
  const std::string mime = "application/x-qorv-project", id = "qorvproto.desktop";
  struct Case {
    const char* what;
    std::string before, after;
  } cases[] = {
      {"no file", "", "[Default Applications]\napplication/x-qorv-project=qorvproto.desktop;\n"},
      {"other sections only", "[Added Associations]\ntext/plain=ed.desktop;\n",
       "[Added Associations]\ntext/plain=ed.desktop;\n\n[Default Applications]\n"
       "application/x-qorv-project=qorvproto.desktop;\n"},
      {"appended to the section, before the next one",
       "[Default Applications]\ntext/plain=ed.desktop;\n\n[Added Associations]\nimage/png=view.desktop;\n",
       "[Default Applications]\ntext/plain=ed.desktop;\napplication/x-qorv-project=qorvproto.desktop;\n\n"
       "[Added Associations]\nimage/png=view.desktop;\n"},
      {"a previous default replaced in place",
       "# mine\n[Default Applications]\napplication/x-qorv-project=other.desktop;\ntext/plain=ed.desktop;\n",
       "# mine\n[Default "
       "Applications]\napplication/x-qorv-project=qorvproto.desktop;\ntext/plain=ed.desktop;\n"},
      {"the same type in another section untouched",
       "[Added Associations]\napplication/x-qorv-project=other.desktop;\n[Default Applications]\n",
       "[Added Associations]\napplication/x-qorv-project=other.desktop;\n[Default Applications]\n"
       "application/x-qorv-project=qorvproto.desktop;\n"},
      {"a longer type with the same start kept",
       "[Default Applications]\napplication/x-qorv-project-old=x.desktop;",
       "[Default Applications]\napplication/x-qorv-project-old=x.desktop;\n"
       "application/x-qorv-project=qorvproto.desktop;\n"},
  };
  // Only the [Default Applications] section is edited, and a key matches only in full before "=",
  // so a longer type with the same start is kept. Input without a final newline gets one.
  for (const Case& c : cases) {
    std::string once = WithDefaultApplication(c.before, mime, id);
    EXPECT_EQ(once, c.after) << c.what;
    EXPECT_EQ(WithDefaultApplication(once, mime, id), once) << c.what << ": a second merge changes nothing";
  }
}

TEST(MimePackage, DefinesTheTypeWithItsPattern) {
  // The arguments are the type, the comment and the glob pattern; the comment is escaped for XML.
  std::string text = MimePackageText({"application/x-qorv-project", "Project <file> & more", "*.qorv"});
  EXPECT_NE(text.find("<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">"),
            std::string::npos);
  EXPECT_NE(text.find("<mime-type type=\"application/x-qorv-project\">"), std::string::npos);
  EXPECT_NE(text.find("<comment>Project &lt;file&gt; &amp; more</comment>"), std::string::npos);
  EXPECT_NE(text.find("<glob pattern=\"*.qorv\"/>"), std::string::npos) << text;
}
