// The files of a new terrain project, when the project file cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/FileError.h"
#include "project/NewTerrainProject.h"
#include "support/TestSupport.h"

// Each case names a project inside a folder that does not exist, so writing it must throw
// FileError. Afterwards the heightmap must still be absent, or still hold its old bytes.
TEST(NewTerrainProject, AProjectThatCannotBeWrittenLeavesTheHeightmapFileAsItWas) {
  struct Case {
    const char* what;
    std::optional<std::string> before;
  } cases[] = {{"a new heightmap file", std::nullopt}, {"an existing heightmap file", "old heightmap bytes"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    ProgramFolderOverride home(folder.Path());
    const std::string heightmap = folder.File("valley.hmp");
    if (c.before) folder.Write("valley.hmp", *c.before);
    const std::string project = folder.File("no such folder/valley.qorv");

    // The throw alone proves little; the checks below catch a heightmap that was created or
    // overwritten before the project write failed.
    EXPECT_THROW(WriteNewTerrainProject(project, heightmap, "Valley"), FileError);
    EXPECT_EQ(std::filesystem::exists(heightmap), c.before.has_value());
    if (c.before) EXPECT_EQ(ReadWholeFile(heightmap), *c.before);
  }
}
