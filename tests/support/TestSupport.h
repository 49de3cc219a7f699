// Small helpers shared by the tests.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

// A fresh temporary folder, removed when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  // Full path of `relative` inside the folder (forward slashes).
  std::string File(const std::string& relative) const { return path_ + "/" + relative; }
  // Writes `bytes` to `relative`, creating folders on the way; returns the full path.
  std::string Write(const std::string& relative, const std::string& bytes) const;

 private:
  std::string path_;
};

std::string ReadWholeFile(const std::string& path);

// Sets an environment variable for the lifetime of the object.
class EnvOverride {
 public:
  EnvOverride(const char* name, const std::string& value);
  ~EnvOverride();
  EnvOverride(const EnvOverride&) = delete;
  EnvOverride& operator=(const EnvOverride&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Points the program folder (QORV_HOME) at `folder` for the lifetime of the object.
class ProgramFolderOverride {
 public:
  explicit ProgramFolderOverride(const std::string& folder) : home_("QORV_HOME", folder) {}

 private:
  EnvOverride home_;
};

// The folder of the built program with its data files.
std::string BuiltProgramFolder();
// tests/data
std::string TestDataFolder();

// Whether a test may skip when the machine lacks what it needs (a display, OpenGL, a desktop
// tool). Not on CI (CI set) nor when QORV_NO_SKIP is set: there a run that skipped such tests
// would pass without having tested them.
bool SkippingAllowed();
// What a failure instead of a skip adds to the message.
const char* SkipRefusedNote();

// Skips the test with the streamed reason where skipping is allowed, fails it elsewhere:
//   if (!device) QORV_SKIP() << "no OpenGL 3.3: " << why;
#define QORV_SKIP()                               \
  return GTEST_MESSAGE_(                          \
      SkippingAllowed() ? "" : SkipRefusedNote(), \
      SkippingAllowed() ? ::testing::TestPartResult::kSkip : ::testing::TestPartResult::kFatalFailure)
