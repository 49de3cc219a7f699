/*
 * Parses the options of the batch import-heightmap command and writes an imported heightmap into a
 * loaded project. ParseImportHeightmapOptions walks the arguments once and checks every number
 * with WholeNumber, which turns any fault into a HeightmapOptionError. Its result then goes to
 * ImportHeightmapIntoProject, which hands the imported heights to the scene and writes the
 * project.
 */
#include "cli/HeightmapCli.h"

#include <charconv>

#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "project/ProjectFile.h"
#include "project/Scene.h"
#include "project/SixteenBitHeights.h"
#include "terrain/HeightLevels.h"

namespace {
// The whole text must be digits: from_chars stops at the first other character, so "12a" leaves
// `end` short and is refused, as are "" and "+5".
int WholeNumber(const std::string& text, const std::string& what, int low, int high) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < low || n > high) {
    throw HeightmapOptionError(what + " must be a whole number from " + std::to_string(low) + " to " +
                               std::to_string(high) + ", not \"" + text + "\"");
  }
  return n;
}
}  // namespace

HeightmapCliImport ParseImportHeightmapOptions(const std::vector<std::string>& a) {
  HeightmapCliImport import;
  bool bigEndian = false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Checks that `count` values follow a[i], moves i onto the last one and returns the index of
    // the first. For {"--range","10","20"} at i=0: 0+2 < 3, i becomes 2, it returns 1.
    const auto values = [&](std::size_t count) {
      if (i + count >= a.size())
        throw HeightmapOptionError(a[i] + " needs " + std::to_string(count) + " values");
      i += count;
      return i - count + 1;
    };
    if (a[i] == "--range") {
      const std::size_t at = values(2);
      import.options.lowLevel = WholeNumber(a[at], "the low level", 0, MaxFineLevel);
      import.options.highLevel = WholeNumber(a[at + 1], "the high level", 0, MaxFineLevel);
    } else if (a[i] == "--raw-size") {
      const std::size_t at = values(2);
      import.raw = RawLayout{WholeNumber(a[at], "the RAW width", 2, MaxImportSide),
                             WholeNumber(a[at + 1], "the RAW height", 2, MaxImportSide), false};
    } else if (a[i] == "--flip-y") {
      import.options.flipVertical = true;
    } else if (a[i] == "--flip-x") {
      import.options.flipHorizontal = true;
    } else if (a[i] == "--big-endian") {
      bigEndian = true;
    } else {
      throw HeightmapOptionError("unknown option \"" + a[i] + "\" for import-heightmap");
    }
  }
  // --big-endian may come before --raw-size, and a later --raw-size rebuilds `raw` with bigEndian
  // false, so the flag is applied only once the loop is done.
  if (bigEndian && !import.raw) throw HeightmapOptionError("--big-endian goes with --raw-size W H");
  if (import.raw) import.raw->bigEndian = bigEndian;
  return import;
}

std::string ImportHeightmapIntoProject(Scene& scene, const std::string& projectPath,
                                       const std::string& picture, const HeightmapCliImport& import,
                                       const std::string& shippedHeightmap) {
  // Checked before anything is imported, so a project without terrain leaves every file untouched.
  if (scene.Heightmap.isNull()) throw FileError(projectPath, "has no terrain to import a heightmap into");
  SetSixteenBitHeightmap(scene, ImportHeightmapFile(picture, import.options, import.raw), projectPath,
                         shippedHeightmap);
  // Read after SetSixteenBitHeightmap, so this is the file the project names once the import is
  // done.
  const std::string heightmap = ResolveStoredPath(scene.Project.ProjectHeightFile);
  WriteProject(scene, scene.Project.CurrentProjectName, projectPath, heightmap);
  return heightmap;
}
