// Painted ground layers: one paint dab with its upload (read against BM_TerrainWholeUpload of the
// same run), the terrain drawn with 8 layers (against BM_RenderTerrainGL, its one texture) and the
// terrain JMS export with 8 layers (against BM_ExportTerrainJms).
#include <benchmark/benchmark.h>

#include <numbers>

#include "ProjectBenchFolder.h"
#include "brushes/GroundPaint.h"
#include "export/TerrainExport.h"
#include "platform/D3DXMath.h"
#include "platform/GLDevice.h"
#include "render/TerrainRenderer.h"
#include "terrain/ELandScape.h"
#include "terrain/TerrainLoad.h"

namespace {
// `count` layers, each painted in a band of its own so that every triangle's choice is real work.
GroundLayers BandedLayers(int count) {
  GroundLayers layers(static_cast<std::size_t>(count));
  for (int r = 0; r < WeightMapSize; ++r) {
    for (int c = 0; c < WeightMapSize; ++c) {
      const int band = (r + c) % (count + 1);
      if (band > 0)
        layers[band - 1].weights[WeightIndex(r, c)] = static_cast<uint8_t>(128 + (r * 7 + c) % 100);
    }
  }
  return layers;
}

// `count` layers as a painted ground has them: each fills patches of its own 9 samples wide and
// shares the 2 samples at their edges with another; layer 0 shows between them.
GroundLayers PatchedLayers(int count) {
  GroundLayers layers(static_cast<std::size_t>(count));
  for (int r = 0; r < WeightMapSize && count > 0; ++r) {
    for (int c = 0; c < WeightMapSize; ++c) {
      const int patch = (r / 9 + 2 * (c / 9)) % (count + 1), next = (patch + 2) % (count + 1);
      const bool edge = c % 9 >= 7;
      if (patch > 0) layers[patch - 1].weights[WeightIndex(r, c)] = edge ? 128 : 230;
      if (edge && next > 0) layers[next - 1].weights[WeightIndex(r, c)] = 100;
    }
  }
  return layers;
}

// The hilly terrain on an offscreen OpenGL device, seen from above its south-west corner.
struct GLHills {
  ProjectBenchFolder::HomeOverride home{ProjectBenchFolder::Get()};
  std::unique_ptr<GLDevice> device;
  ELandScape land;
  std::unique_ptr<TerrainRenderer> renderer;

  bool Make(benchmark::State& state) {
    std::string whyNot;
    device = GLDevice::CreateOffscreen(580, &whyNot);
    if (!device) {
      state.SkipWithError(("no OpenGL 3.3: " + whyNot).c_str());
      return false;
    }
    LoadTerrain(land, "\\blood ground.bmp", "\\hills.hmp");
    device->SetTransform(D3DTS_VIEW, D3DXMatrixLookAtLH({-2000, 9000, -2000}, {12000, 0, 12000}, {0, 1, 0}));
    device->SetTransform(D3DTS_PROJECTION,
                         D3DXMatrixPerspectiveFovLH(std::numbers::pi_v<float> / 3, 1, 1, 100000));
    renderer = std::make_unique<TerrainRenderer>(*device);
    renderer->Sync(land);
    return true;
  }

  // One frame of the terrain, waited for as the editor's frames are.
  QImage Frame() {
    device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    device->BeginScene();
    renderer->Draw();
    device->EndScene();
    device->Present();
    return device->ReadPixels();
  }
};

// One 8-cell dab of full strength on layer 2 of 4 in the middle of the ground, and the upload of
// the rows it changed to the OpenGL device; the layers go back between iterations, untimed.
void BM_PaintDab(benchmark::State& state) {
  GLHills hills;
  if (!hills.Make(state)) return;
  const GroundLayers start = BandedLayers(4);
  GroundLayers layers = start;
  hills.renderer->SyncGround(hills.land, layers);
  GroundBrush brush;
  brush.radius = 8;
  brush.strength = 100;
  for (auto _ : state) {
    state.PauseTiming();
    layers = start;
    hills.renderer->SyncGround(hills.land, layers);
    state.ResumeTiming();
    benchmark::DoNotOptimize(PaintGroundDab(layers, 2, 39.5, 39.5, brush, GroundPaintMode::Paint));
    hills.renderer->SyncGround(hills.land, layers);
  }
  benchmark::DoNotOptimize(layers[1].weights.data());
}
BENCHMARK(BM_PaintDab)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void RenderTerrain(benchmark::State& state, int layerCount) {
  GLHills hills;
  if (!hills.Make(state)) return;
  const GroundLayers layers = PatchedLayers(layerCount);
  hills.renderer->SyncGround(hills.land, layers);
  hills.renderer->WaitForPictures();
  hills.renderer->SyncGround(hills.land, layers);
  for (auto _ : state) benchmark::DoNotOptimize(hills.Frame());
}
void BM_RenderTerrainGL(benchmark::State& state) { RenderTerrain(state, 0); }
void BM_RenderTerrainLayersGL(benchmark::State& state) { RenderTerrain(state, 8); }
BENCHMARK(BM_RenderTerrainGL)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_RenderTerrainLayersGL)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_ExportTerrainJmsLayers(benchmark::State& state) {
  ProjectBenchFolder::HomeOverride home{ProjectBenchFolder::Get()};
  ELandScape land;
  LoadTerrain(land, "\\blood ground.bmp", "\\hills.hmp");
  const std::string out = (ProjectBenchFolder::Get().Path() / "layers.jms").string();
  const GroundLayers layers = BandedLayers(8);
  for (auto _ : state) ExportTerrainJms(land, "\t", out, layers);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(out)));
}
BENCHMARK(BM_ExportTerrainJmsLayers)->Unit(benchmark::kMillisecond);
}  // namespace
