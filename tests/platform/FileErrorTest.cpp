// Files that cannot be opened: every reader says why, in the system's words.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/FileError.h"
#include "platform/ItemReader.h"
#include "platform/TextureImage.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

// The same three failures must give the same message shape from both readers.
TEST(FileError, ReadersNameTheReasonAFileCannotBeOpened) {
  TempFolder folder;
  // A folder whose name looks like a picture's name.
  fs::create_directories(folder.File("a folder.bmp"));
  const std::string locked = folder.Write("locked.bmp", "x");
  // With no permissions the open fails, except for the administrator.
  fs::permissions(locked, fs::perms::none);

  struct Case {
    std::string path, reason;
  };
  std::vector<Case> cases = {{folder.File("none.bmp"), "No such file or directory"},
                             {folder.File("a folder.bmp"), "it is a folder"}};
  // The administrator reads any file, whatever its permissions say.
  if (geteuid() != 0) cases.push_back({locked, "Permission denied"});

  const std::pair<const char*, std::function<void(const std::string&)>> readers[] = {
      {"item reader", [](const std::string& path) { ItemReader::FromFile(path); }},
      {"picture reader", [](const std::string& path) { ReadTextureImage(path); }},
  };
  for (const Case& c : cases) {
    for (const auto& [name, read] : readers) {
      SCOPED_TRACE(c.path + " with the " + name);
      try {
        read(c.path);
        ADD_FAILURE() << "expected a FileError";
      } catch (const FileError& e) {
        // The message is the path, the fixed phrase and the system's reason.
        EXPECT_EQ(e.what(), c.path + ": cannot open the file for reading: " + c.reason);
      }
    }
  }
}
