// The terrain JMS export against writing its bytes with one call: what formatting costs on
// top of the write itself.
#include <benchmark/benchmark.h>

#include "ProjectBenchFolder.h"
#include "export/TerrainExport.h"
#include "platform/AtomicFile.h"
#include "terrain/ELandScape.h"
#include "terrain/TerrainLoad.h"

namespace {
// home comes first, so its override holds before the constructor body loads land from the stored
// paths, and it is destroyed only after land and out.
struct HillTerrain {
  ProjectBenchFolder::HomeOverride home{ProjectBenchFolder::Get()};
  ELandScape land;
  std::string out = (ProjectBenchFolder::Get().Path() / "terrain.jms").string();
  HillTerrain() { LoadTerrain(land, "\\blood ground.bmp", "\\hills.hmp"); }
};

void BM_ExportTerrainJms(benchmark::State& state) {
  HillTerrain terrain;
  for (auto _ : state) ExportTerrainJms(terrain.land, "\t", terrain.out);
  // Counts the last export's file size once per iteration: a 2 000 000-byte file over 50
  // iterations reports 100 000 000 bytes.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(terrain.out)));
}
BENCHMARK(BM_ExportTerrainJms)->Unit(benchmark::kMillisecond);

void BM_WriteSameBytes(benchmark::State& state) {
  HillTerrain terrain;
  // The text is formatted once, untimed, so this loop costs only the write that
  // BM_ExportTerrainJms also pays.
  const std::string bytes = TerrainJmsText(terrain.land, "\t", terrain.out);
  for (auto _ : state) WriteFileAtomically(terrain.out, bytes);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_WriteSameBytes)->Unit(benchmark::kMillisecond);
}  // namespace
