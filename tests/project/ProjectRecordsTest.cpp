/*
 * Checks the project record reader in two ways on the same text. Given a problem list, it notes
 * each bad item and keeps reading. Without one, it throws the first problem as a FileError. The
 * records the lenient read keeps are written back to text so they can be compared in full.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FileError.h"
#include "platform/ItemReader.h"
#include "platform/ItemWriter.h"
#include "project/ProjectRecords.h"

namespace {
// Writes the records in order through one ItemWriter and returns the whole text, so read records
// can be compared as the file they would make.
std::string Written(const std::vector<ProjectRecord>& records) {
  ItemWriter out;
  for (const ProjectRecord& record : records) WriteProjectRecord(out, record);
  return out.Contents();
}

// The check reads leniently: it notes every problem and goes on; the open reads strictly and
// raises the first. Both drop a record the end of the file cuts short.
TEST(ProjectRecords, LenientReadNotesWhatTheStrictReadRaises) {
  struct Case {
    const char* text;
    // Each problem as "file:line: message", in the order noted; the strict read must raise the
    // first one.
    std::vector<std::string> problems;
    const char* lenientRecords;  // as written back
  };
  // The lenient read keeps a bad number as 0 (the x in the first case, the y and 1e39 in the
  // second); the records in the last two cases are left out.
  const Case cases[] = {
      {"\"o\",\"\\m.vtr\",1,x,3,0,0,1\r\n\"a\",\"N\"\r\n",
       {"p.qorv:1: expected the object's y position, found \"x\""},
       "\"o\",\"\\m.vtr\",1,0,3,0,0,1\r\n\"a\",\"N\"\r\n"},
      {"\"c\",1,y,3,0,0,1,1e39",
       {"p.qorv:1: expected the camera's y position, found \"y\"",
        "p.qorv:1: expected the view height, found a number too large for it"},
       "\"c\",1,0,3,0,0,1,0\r\n"},
      {"\"a\",\"N\"\r\n\"o\",\"\\m.vtr\",1,2",
       {"p.qorv:2: expected the object's z position, found the end of the file"},
       "\"a\",\"N\"\r\n"},
      {"\"a\",\"N\"\r\n\"s\",x",
       {"p.qorv:2: expected the shadow choice (1 or 0), found \"x\""},
       "\"a\",\"N\"\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each pass gets its own reader over the same text and file name, so the strict read starts
    // from the beginning.
    ItemReader lenient(c.text, "p.qorv");
    std::vector<FileError> problems;
    // Passing a problem list is what selects the lenient read.
    const std::vector<ProjectRecord> records = ReadProjectRecords(lenient, &problems);
    std::vector<std::string> noted;
    for (const FileError& problem : problems) noted.push_back(problem.what());
    EXPECT_EQ(noted, c.problems);
    EXPECT_EQ(Written(records), c.lenientRecords);

    ItemReader strict(c.text, "p.qorv");
    try {
      // Without a list the read must throw; reaching the next line means it did not.
      ReadProjectRecords(strict);
      ADD_FAILURE() << "read";
    } catch (const FileError& e) {
      EXPECT_EQ(e.what(), c.problems.front());
    }
  }
}
}  // namespace
