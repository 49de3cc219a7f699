/*
 * Checks how the program finds its data folder and maps paths stored in projects to files. A
 * folder set through the override loses its trailing separator. Stored paths use backslashes
 * relative to that folder and resolve exactly first, then ignoring case. Files outside the folder
 * are stored with ".." steps. ProgramFolderFor picks a build tree, an installation's data folder
 * or a per-user copy, and WriteFileAtomically replaces whole files or throws a FileError.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "support/TestSupport.h"

TEST(ProgramFolder, HomeOverrideWithoutTrailingSeparator) {
  TempFolder home;
  // A trailing "/" in the override must not appear in the folder returned.
  ProgramFolderOverride override(home.Path() + "/");
  EXPECT_EQ(ProgramFolder(), home.Path());
}

TEST(ProgramFolder, StoredPathsResolveExactlyThenIgnoringCase) {
  TempFolder home;
  ProgramFolderOverride override(home.Path());
  home.Write("AppFiles/go.gif", "x");
  home.Write("blood ground.bmp", "x");

  EXPECT_EQ(ResolveStoredPath("\\blood ground.bmp"), home.File("blood ground.bmp"));
  EXPECT_EQ(ResolveStoredPath("\\AppFiles\\go.gif"), home.File("AppFiles/go.gif"));
  EXPECT_EQ(ResolveStoredPath("\\appfiles\\GO.GIF"), home.File("AppFiles/go.gif"));
  // Nothing matches: the exact path, so the error names what the project asked for.
  EXPECT_EQ(ResolveStoredPath("\\appfiles\\missing.bmp"), home.File("appfiles/missing.bmp"));
}

TEST(ProgramFolder, FilesOutsideTheFolderAreStoredWithParentSteps) {
  TempFolder root;
  root.Write("home/models/tower.vtr", "x");
  root.Write("elsewhere/hill.bmp", "x");
  ProgramFolderOverride override(root.File("home"));

  EXPECT_EQ(StoredPathFor(root.File("home/models/tower.vtr")), "\\models\\tower.vtr");
  std::string outside = StoredPathFor(root.File("elsewhere/hill.bmp"));
  EXPECT_EQ(outside, "\\..\\elsewhere\\hill.bmp");
  // The ".." step is kept in the resolved path rather than folded away.
  EXPECT_EQ(ResolveStoredPath(outside), root.File("home/../elsewhere/hill.bmp"));
}

TEST(ProgramFolder, ABuildTreeUsesItsOwnFolderAnInstallationItsDataOrAPerUserCopy) {
  namespace fs = std::filesystem;
  TempFolder root;
  root.Write("build/bin/default.qorv", "built");
  fs::create_directories(root.File("bare/bin"));
  root.Write("usr/share/qorvane/default.qorv", "shipped");
  const std::string crate = root.Write("usr/share/qorvane/models/crate.vtr", "crate");
  // The shipped file is made read-only, so the per-user copy must get owner write permission of
  // its own.
  fs::permissions(crate, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EnvOverride data("XDG_DATA_HOME", root.File("user"));
  // The second argument of ProgramFolderFor answers whether a folder may be written to; these
  // lambdas fix that answer for the test.
  const auto writable = [](const std::string&) { return true; };
  const auto readOnly = [](const std::string&) { return false; };
  const std::string perUser = root.File("user/qorvane");

  // A folder holding default.qorv is used as it is, written or not.
  EXPECT_EQ(ProgramFolderFor(root.File("build/bin/"), readOnly), root.File("build/bin"));
  // A folder with no data and no share folder beside it falls back to itself.
  EXPECT_EQ(ProgramFolderFor(root.File("bare/bin"), readOnly), root.File("bare/bin"));
  EXPECT_EQ(ProgramFolderFor(root.File("usr/bin"), writable), root.File("usr/share/qorvane"));
  // A writable installation is used directly, and no per-user copy is made.
  EXPECT_FALSE(fs::exists(perUser));

  // Installed for everyone: the user's copy, theirs to change, filled up again at each start.
  EXPECT_EQ(ProgramFolderFor(root.File("usr/bin"), readOnly), perUser);
  EXPECT_EQ(ReadWholeFile(perUser + "/models/crate.vtr"), "crate");
  EXPECT_NE(fs::status(perUser + "/models/crate.vtr").permissions() & fs::perms::owner_write,
            fs::perms::none);
  // Files the user changed are kept on the next start, and files they removed are copied back.
  root.Write("user/qorvane/default.qorv", "changed by the user");
  fs::remove(perUser + "/models/crate.vtr");
  EXPECT_EQ(ProgramFolderFor(root.File("usr/bin"), readOnly), perUser);
  EXPECT_EQ(ReadWholeFile(perUser + "/default.qorv"), "changed by the user");
  EXPECT_EQ(ReadWholeFile(perUser + "/models/crate.vtr"), "crate");

  // No per-user folder can be made: the installation's data is still read.
  EnvOverride broken("XDG_DATA_HOME", root.Write("not a folder", "x"));
  EXPECT_EQ(ProgramFolderFor(root.File("usr/bin"), readOnly), root.File("usr/share/qorvane"));
}

TEST(AtomicFile, ReplacesWholeFilesAndReportsFailures) {
  TempFolder folder;
  std::string path = folder.File("out.txt");
  WriteFileAtomically(path, "first");
  // The second write replaces the whole first one, and its CRLF is kept byte for byte.
  WriteFileAtomically(path, "second\r\n");
  EXPECT_EQ(ReadWholeFile(path), "second\r\n");

  // The parent folder does not exist, so the write fails and the FileError names this path.
  std::string bad = folder.File("no such folder/out.txt");
  try {
    WriteFileAtomically(bad, "x");
    FAIL() << "expected a FileError";
  } catch (const FileError& e) {
    EXPECT_EQ(e.File(), bad);
    EXPECT_NE(std::string(e.what()).find("cannot write the file"), std::string::npos) << e.what();
  }
}
