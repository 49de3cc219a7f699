// A project file on any bytes, as the editor opens it. Properties: a project that check finds
// no problem in loads without problems; the records read leniently are those read strictly when
// there is no problem; a loaded project, saved and loaded again, saves to the same bytes.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/FileError.h"
#include "platform/ItemReader.h"
#include "project/ProjectCheck.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecords.h"
#include "project/Scene.h"

namespace {

struct Editor {
  Scene scene;
};

std::string Saved(const Scene& scene) {
  return ProjectFileText(scene, scene.Project.CurrentProjectName, "saved.qorv");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A fuzzed project of thousands of objects costs seconds per run and finds nothing new.
  if (size > 4096) return 0;
  const std::string path = ScratchFolder().File("input.qorv");
  WriteBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));

  std::vector<FileError> readProblems;
  bool strictRead = true;
  try {
    ItemReader lenient = ItemReader::FromFile(path);
    ReadProjectRecords(lenient, &readProblems);
    ItemReader strict = ItemReader::FromFile(path);
    ReadProjectRecords(strict);
  } catch (const FileError&) {
    strictRead = false;
  }

  Editor first;
  const std::vector<FileError> checked = CheckProject(path);
  std::vector<FileError> loadProblems;
  try {
    loadProblems = LoadProject(first.scene, path);
  } catch (const FileError& e) {
    FUZZ_REQUIRE(!checked.empty(), std::string("check found nothing, load failed: ") + e.what());
    FUZZ_REQUIRE(!strictRead, std::string("the text reads, the load failed: ") + e.what());
    return 0;
  }
  FUZZ_REQUIRE(strictRead && readProblems.empty(), "the project loaded but its text has problems");
  if (checked.empty()) FUZZ_REQUIRE(loadProblems.empty(), loadProblems.front().what());

  std::string saved;
  try {
    saved = Saved(first.scene);
  } catch (const FileError&) {
    return 0;  // a text the file cannot store, refused with a message
  }
  const std::string again = ScratchFolder().File("saved.qorv");
  WriteBytes(again, saved);
  Editor second;
  try {
    (void)LoadProject(second.scene, again);
  } catch (const FileError& e) {
    FUZZ_REQUIRE(false, std::string("a saved project does not load: ") + e.what());
  }
  FUZZ_REQUIRE(Saved(second.scene) == saved, "saved again:\n" + Saved(second.scene) + "\nfirst:\n" + saved);
  return 0;
}
