#include <gtest/gtest.h>

#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "support/TestSupport.h"

TEST(ProgramFolder, HomeOverrideWithoutTrailingSeparator) {
  TempFolder home;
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
  EXPECT_EQ(ResolveStoredPath(outside), root.File("home/../elsewhere/hill.bmp"));
}

TEST(AtomicFile, ReplacesWholeFilesAndReportsFailures) {
  TempFolder folder;
  std::string path = folder.File("out.txt");
  WriteFileAtomically(path, "first");
  WriteFileAtomically(path, "second\r\n");
  EXPECT_EQ(ReadWholeFile(path), "second\r\n");

  std::string bad = folder.File("no such folder/out.txt");
  try {
    WriteFileAtomically(bad, "x");
    FAIL() << "expected a FileError";
  } catch (const FileError& e) {
    EXPECT_EQ(e.File(), bad);
    EXPECT_NE(std::string(e.what()).find("cannot write the file"), std::string::npos) << e.what();
  }
}
