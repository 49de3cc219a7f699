/*
 * Tests registering .qorv project files with the registry store and with the freedesktop desktop.
 * AssociateProjectFiles writes the type's name, open command and icon rows, and moves the previous
 * default of .QORV into OldAss. It also writes a .desktop entry, a MIME package and a
 * mimeapps.list default, then runs the desktop tools that rebuild the caches. The fixture points
 * HOME, the XDG folders and the program folder at a temporary tree. A failed write comes back as a
 * message naming the path. A failing cache tool gives a message that still says the files were
 * registered.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>
#include <optional>

#include "platform/ProgramFolder.h"
#include "platform/RegistryStore.h"
#include "project/FileHandling.h"
#include "project/ModAssoc.h"
#include "support/TestSupport.h"

// Lets gtest print rows readably when a comparison of row vectors fails.
void PrintTo(const RegistryRow& row, std::ostream* out) {
  *out << row.key << " [" << row.valueName << "] = \"" << row.value.data << "\"";
}

namespace {
RegistryValue Text(std::string data) { return {RegistryValue::Type::String, std::move(data)}; }
constexpr RegistryRoot Classes = RegistryRoot::ClassesRoot;

// A fresh user (home, XDG folders) and a program folder holding the project files' icon. The
// editor itself is named beside the running program, wherever the program folder is.
struct AssociationFixture : testing::Test {
  // The icon exists before each test, so the DefaultIcon and Icon= lines are written. One test
  // removes it to see them left out.
  AssociationFixture() { root.Write("program/qorvproject.ico", "icon"); }

  // Each call opens a fresh store, so the rows come from what was saved to the file.
  std::vector<RegistryRow> Rows() const { return RegistryStore(RegistryStore::DefaultPath()).Rows(); }

  // A nullopt result means AssociateProjectFiles reported no problem.
  void Load() { ASSERT_EQ(AssociateProjectFiles(), std::nullopt); }

  // Members are set up in declaration order. root must come first because the paths and overrides
  // below are built from it.
  TempFolder root;
  std::string programFolder = root.File("program");
  // The editor is looked for beside the test executable, not in programFolder.
  std::string editor = ExecutableFolder() + "/qorvproto";
  std::string dataHome = root.File("home/.local/share"), configHome = root.File("home/.config");
  EnvOverride home{"HOME", root.File("home")};
  EnvOverride data{"XDG_DATA_HOME", dataHome};
  EnvOverride config{"XDG_CONFIG_HOME", configHome};
  ProgramFolderOverride folder{programFolder};
};
}  // namespace

TEST_F(AssociationFixture, RowsAfterOneAndTwoWizardLoads) {
  // After the first load, OldAss is empty because .QORV had no default yet. After the second, it
  // holds the editor's own type name, which was the default then.
  auto rows = [&](const std::string& oldAss) {
    return std::vector<RegistryRow>{
        {Classes, "QORVProject.QORV", "", Text("QORV Project File")},
        {Classes, "QORVProject.QORV\\shell", "", Text("")},
        {Classes, "QORVProject.QORV\\shell\\open", "", Text("")},
        {Classes, "QORVProject.QORV\\shell\\open\\command", "", Text("\"" + editor + "\" %1")},
        {Classes, "QORVProject.QORV\\DefaultIcon", "", Text(programFolder + "/qorvproject.ico")},
        {Classes, ".QORV", "OldAss", Text(oldAss)},
        {Classes, ".QORV", "", Text("QORVProject.QORV")},
    };
  };
  Load();
  EXPECT_EQ(Rows(), rows(""));
  Load();
  EXPECT_EQ(Rows(), rows("QORVProject.QORV"));
}

TEST_F(AssociationFixture, APreviousAssociationSurvivesOnceInOldAss) {
  // The null case keeps only the text before the null. The expandable case is expanded with
  // QORV_TEST_TYPE=Expanded, so "%QORV_TEST_TYPE%.Type" becomes "Expanded.Type".
  struct Case {
    const char* what;
    RegistryValue before;
    std::string oldAss;
  } cases[] = {
      {"plain", Text("Other.Type"), "Other.Type"},
      {"cut at a null", Text(std::string("Other.Type\0junk", 15)), "Other.Type"},
      {"expandable", {RegistryValue::Type::ExpandString, "%QORV_TEST_TYPE%.Type"}, "Expanded.Type"},
  };
  EnvOverride type("QORV_TEST_TYPE", "Expanded");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The key is written as ".qorv" and read back as ".QORV", since key names ignore case. Each
    // case sets a new default before loading, so OldAss takes it first and the editor's type name
    // on the second load.
    RegistryStore(RegistryStore::DefaultPath()).SetValue(Classes, ".qorv", "", c.before);
    Load();
    EXPECT_EQ(GetRegString(Classes, ".QORV", "OldAss"), c.oldAss);
    EXPECT_EQ(GetRegString(Classes, ".QORV", ""), "QORVProject.QORV");
    Load();
    EXPECT_EQ(GetRegString(Classes, ".QORV", "OldAss"), "QORVProject.QORV");
  }
  // GetRegString returns the given fallback when the key is missing.
  EXPECT_EQ(GetRegString(Classes, ".none", "", "fallback"), "fallback");
}

TEST_F(AssociationFixture, WithoutTheIconFileNoIconIsNamed) {
  std::remove((programFolder + "/qorvproject.ico").c_str());
  Load();
  // The "unset" fallback would show a missing key; the key exists with an empty value.
  EXPECT_EQ(GetRegString(Classes, "QORVProject.QORV\\DefaultIcon", "", "unset"), "");
  EXPECT_EQ(ReadWholeFile(dataHome + "/applications/qorvproto.desktop").find("Icon="), std::string::npos);
}

TEST_F(AssociationFixture, TheDesktopLearnsTheTypeAndItsDefaultApplication) {
  // Another type's existing default must be kept; the new line is added after it.
  root.Write("home/.config/mimeapps.list", "[Default Applications]\ntext/plain=ed.desktop;\n");
  Load();

  EXPECT_EQ(ReadWholeFile(dataHome + "/applications/qorvproto.desktop"),
            "[Desktop Entry]\nType=Application\nName=Qorvane\n"
            "Comment=Paint terrains and place models for game maps\n"
            "Exec=" +
                editor +
                " %f\n"
                "Icon=" +
                programFolder +
                "/qorvproject.ico\n"
                "Terminal=false\nMimeType=application/x-qorv-project;\nCategories=Graphics;3DGraphics;\n");
  std::string package = ReadWholeFile(dataHome + "/mime/packages/application-x-qorv-project.xml");
  EXPECT_NE(package.find("<mime-type type=\"application/x-qorv-project\">"), std::string::npos) << package;
  EXPECT_NE(package.find("<comment>QORV Project File</comment>"), std::string::npos) << package;
  EXPECT_NE(package.find("<glob pattern=\"*.qorv\"/>"), std::string::npos) << package;
  EXPECT_EQ(
      ReadWholeFile(configHome + "/mimeapps.list"),
      "[Default Applications]\ntext/plain=ed.desktop;\napplication/x-qorv-project=qorvproto.desktop;\n");

  // The notice rebuilt the user's caches with the desktop's own tools.
  if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
    // The cache checks run only where the tool is installed.
    EXPECT_NE(ReadWholeFile(dataHome + "/mime/globs2").find("application/x-qorv-project:*.qorv"),
              std::string::npos);
  }
  if (!QStandardPaths::findExecutable("update-desktop-database").isEmpty()) {
    EXPECT_NE(ReadWholeFile(dataHome + "/applications/mimeinfo.cache")
                  .find("application/x-qorv-project=qorvproto.desktop;"),
              std::string::npos);
  }

  QString xdgMime = QStandardPaths::findExecutable("xdg-mime");
  if (xdgMime.isEmpty()) QORV_SKIP() << "xdg-mime is not installed";
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* desktop :
       {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"}) {
    environment.remove(desktop);  // ask the tools of no particular desktop
  }
  QProcess query;
  query.setProcessEnvironment(environment);
  // xdg-mime prints the desktop file chosen as default for the type.
  query.start(xdgMime, {"query", "default", "application/x-qorv-project"});
  ASSERT_TRUE(query.waitForFinished());
  EXPECT_EQ(query.readAllStandardOutput().trimmed().toStdString(), "qorvproto.desktop");
}

TEST_F(AssociationFixture, AnAssociationThatCannotBeWrittenIsReportedNotThrown) {
  // A regular file used as XDG_CONFIG_HOME means nothing below it can be created.
  std::string notAFolder = root.Write("config-file", "x");
  EnvOverride brokenConfig("XDG_CONFIG_HOME", notAFolder);
  // The failure comes back as a message rather than an exception.
  std::optional<std::string> problem = AssociateProjectFiles();
  ASSERT_TRUE(problem.has_value());
  EXPECT_NE(problem->find(notAFolder), std::string::npos) << *problem;
  EXPECT_NE(problem->find("could not be registered"), std::string::npos) << *problem;
}

TEST_F(AssociationFixture, ATellingToolThatFailsDoesNotCountAsAFailedRegistration) {
  root.Write("tools/update-mime-database", "#!/bin/sh\necho 'cache locked' >&2\nexit 3\n");
  // Owner read and execute are enough for the shell to run the script.
  QFile::setPermissions(QString::fromStdString(root.File("tools/update-mime-database")),
                        QFile::ReadOwner | QFile::ExeOwner);
  QDir().mkpath(QString::fromStdString(dataHome + "/mime"));  // the tool runs on an existing folder only
  // Putting the tools folder first on PATH makes the script win over any installed tool.
  EnvOverride path("PATH", root.File("tools") + ":" + std::getenv("PATH"));

  std::optional<std::string> problem = AssociateProjectFiles();
  ASSERT_TRUE(problem.has_value());
  EXPECT_NE(problem->find("were registered"), std::string::npos) << *problem;
  EXPECT_NE(problem->find("cache locked"), std::string::npos) << *problem;
  EXPECT_EQ(problem->find("could not be registered"), std::string::npos) << *problem;
  // The desktop entry is still written even though the tool failed.
  EXPECT_NE(ReadWholeFile(dataHome + "/applications/qorvproto.desktop").find("Exec="), std::string::npos);
}
