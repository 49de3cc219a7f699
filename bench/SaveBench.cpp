// Save of a project of 100 objects whose ground changed: the project text and the heightmap,
// each written beside its file, synced and put in place together, against the same bytes
// written plainly to the two files (each written and synced, so that both reach the disk as a
// save must).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <stdexcept>

#include "HillyTerrain.h"
#include "ProjectBenchFolder.h"
#include "platform/ProgramFolder.h"
#include "project/ProjectFile.h"
#include "project/Scene.h"
#include "terrain/HeightMap.h"
#include "terrain/HeightmapFile.h"

namespace {
struct SavedProject {
  SavedProject() : home(ProjectBenchFolder::Get()) {
    const std::string path = (ProjectBenchFolder::Get().Path() / "save100.qorv").string();
    std::string text = "\"m\",\"" + StoredPathFor(heightmap) + "\",\"\\blood ground.bmp\"\r\n";
    for (int k = 0; k < 100; ++k) {
      text += "\"o\",\"\\model1000.vtr\"," + std::to_string(300 * (k % 10)) + ",40," +
              std::to_string(300 * (k / 10)) + ",0,0,1\r\n";
    }
    WriteFileBytes(path, text + "\"a\",\"Saved\"\r\n");
    WriteFileBytes(heightmap, HeightmapFileBytes(HillyPicture(), heightmap));
    if (!LoadProject(scene, path).empty()) throw std::runtime_error("the project did not load");
  }

  // The ground changes a little before each save, so that the heightmap must be written.
  void ChangeGround() {
    const int level = qRed(scene.Heightmap.pixel(40, 40));
    scene.Heightmap.setPixel(40, 40, qRgb((level + 1) % 256, 0, 0));
  }

  static void WriteFileBytes(const std::string& path, const std::string& bytes) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0 || ::write(file, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        ::fsync(file) != 0 || ::close(file) != 0)
      throw std::runtime_error("cannot write " + path);
  }

  ProjectBenchFolder::HomeOverride home;
  QTemporaryDir folder;
  const std::string project = folder.filePath("saved.qorv").toStdString();
  const std::string heightmap = folder.filePath("saved.hmp").toStdString();
  Scene scene;
};

void BM_SaveProjectWithHeightmap(benchmark::State& state) {
  SavedProject saved;
  for (auto _ : state) {
    state.PauseTiming();
    saved.ChangeGround();
    state.ResumeTiming();
    if (!HeightmapNeedsWrite(saved.scene)) state.SkipWithError("the changed ground was not to be written");
    WriteProject(saved.scene, "Saved", saved.project, saved.heightmap);
  }
}
// Both wait on the disk far longer than they compute: their iterations are counted by the clock
// on the wall, or filling the minimum time with CPU time takes one to two minutes.
BENCHMARK(BM_SaveProjectWithHeightmap)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_WriteTwoFilesRaw(benchmark::State& state) {
  SavedProject saved;
  for (auto _ : state) {
    state.PauseTiming();
    saved.ChangeGround();
    const std::string text = ProjectFileText(saved.scene, "Saved", saved.project);
    const std::string picture = HeightmapFileBytes(saved.scene.Heightmap, saved.heightmap);
    state.ResumeTiming();
    SavedProject::WriteFileBytes(saved.heightmap, picture);
    SavedProject::WriteFileBytes(saved.project, text);
  }
}
BENCHMARK(BM_WriteTwoFilesRaw)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly();
}  // namespace
