// Opening a project of 100 placed objects, each a 1 000-triangle model with four textures.
#include <benchmark/benchmark.h>

#include <fstream>

#include "ProjectBenchFolder.h"
#include "project/ProjectFile.h"
#include "project/Scene.h"

namespace {
void BM_LoadProject100(benchmark::State& state) {
  const ProjectBenchFolder& folder = ProjectBenchFolder::Get();
  // QORV_HOME names the bench folder, which holds the heightmap, the texture and the model that
  // the project text below names, until this function returns.
  ProjectBenchFolder::HomeOverride home(folder);
  const std::string path = (folder.Path() / "hundred.qorv").string();
  {
    // The stream lives in its own scope so that it is closed and flushed before LoadProject reads
    // the file.
    std::ofstream project(path, std::ios::binary);
    project << "\"m\",\"\\hills.hmp\",\"\\blood ground.bmp\"\r\n";
    for (int k = 0; k < 100; ++k) {
      // The objects form a 10 × 10 grid 300 apart at height 40; for k = 23 the line holds x = 300
      // × 3 = 900 and z = 300 × 2 = 600.
      project << "\"o\",\"\\model1000.vtr\"," << 300 * (k % 10) << ",40," << 300 * (k / 10) << ",0,0,1\r\n";
    }
    project << "\"a\",\"Hundred\"\r\n\"c\",11850,3000,-1200,0,-.4226183,.9063078,80\r\n";
  }
  Scene scene;
  for (auto _ : state) LoadProject(scene, path);
  // This check runs once, after the timed loop, so it adds nothing to the measured time.
  if (scene.ObjectCount() != 100) state.SkipWithError("the project did not load its 100 objects");
}
BENCHMARK(BM_LoadProject100)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace
