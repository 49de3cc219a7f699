/*
 * CheckProject is run on a project with a missing heightmap, 40 box objects and one missing model.
 * It must report the same problems as LoadProject on that project, in the same order and with
 * identical messages.
 */
#include <gtest/gtest.h>

#include "project/ProjectCheck.h"
#include "project/ProjectFixture.h"

namespace {
class ProjectCheckTest : public ProjectTest {};

// A check reads what a load reads.
TEST_F(ProjectCheckTest, ListsWhatTheLoadLists) {
  files_.WriteModel("\\models\\box.vtr", "Box", 3);
  std::vector<std::string> lines = {"\"m\",\"\\none.hmp\",\"\\blood ground.bmp\""};
  for (int k = 0; k < 40; ++k)
    lines.push_back("\"o\",\"\\models\\box.vtr\"," + std::to_string(k) + ",0,0,1,0,0");
  lines.push_back("\"o\",\"\\models\\none.vtr\",1,2,3,0,0,1");
  const std::string path = WriteProject(lines);

  const std::vector<FileError> checked = CheckProject(path);

  const std::vector<FileError> loaded = LoadProject(scene_, path);
  ASSERT_EQ(checked.size(), 2u);
  ASSERT_EQ(loaded.size(), checked.size());
  for (std::size_t i = 0; i < checked.size(); ++i) EXPECT_STREQ(checked[i].what(), loaded[i].what());
}
}  // namespace
