// 16-bit heights: erosion of the whole terrain, a 4097 × 4097 16-bit PNG imported (read against
// decoding the PNG alone), and the terrain built from a 16-bit heightmap against an 8-bit one.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <cmath>

#include "HillyTerrain.h"
#include "terrain/ELandScape.h"
#include "terrain/Erosion.h"
#include "terrain/HeightLevels.h"
#include "terrain/HeightMap.h"
#include "terrain/HeightmapImport.h"

namespace {
void BM_ErodeTerrain20k(benchmark::State& state) {
  ErosionField hills{HeightsSize, std::vector<double>(HeightsSize * HeightsSize)};
  for (int r = 0; r < HeightsSize; ++r)
    for (int c = 0; c < HeightsSize; ++c) hills.At(r, c) = HillRed(c, r);
  HydraulicErosion settings;
  settings.droplets = 20000;
  for (auto _ : state) {
    ErosionField field = hills;
    benchmark::DoNotOptimize(ErodeHydraulic(field, settings, 1, {}).removed);
  }
}
BENCHMARK(BM_ErodeTerrain20k)->Unit(benchmark::kMillisecond);

// Made once, in a folder removed when the program ends: rolling hills over the full 16 bits.
const std::string& LargePng() {
  static QTemporaryDir folder;
  static const std::string path = [] {
    constexpr int side = 4097;
    QImage picture(side, side, QImage::Format_Grayscale16);
    for (int y = 0; y < side; ++y) {
      auto* row = reinterpret_cast<std::uint16_t*>(picture.scanLine(y));
      for (int x = 0; x < side; ++x)
        row[x] = static_cast<std::uint16_t>(32767.5 +
                                            32767 * std::sin(x * 0.003) * std::cos(y * 0.002 + x * 0.0007));
    }
    const QString file = folder.filePath("hills4097.png");
    picture.save(file, "PNG");
    return file.toStdString();
  }();
  return path;
}

void BM_DecodePng4097(benchmark::State& state) {
  const QString path = QString::fromStdString(LargePng());
  for (auto _ : state) {
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull()) state.SkipWithError("the PNG was not decoded");
    benchmark::DoNotOptimize(picture.constBits());
  }
}
BENCHMARK(BM_DecodePng4097)->Unit(benchmark::kMillisecond);

void BM_ImportHeightmap4097(benchmark::State& state) {
  const std::string& path = LargePng();
  for (auto _ : state) benchmark::DoNotOptimize(ImportHeightmapFile(path, {}).constBits());
}
BENCHMARK(BM_ImportHeightmap4097)->Unit(benchmark::kMillisecond);

// The heights of the canvas and the terrain built from them.
void BuildFrom(benchmark::State& state, const QImage& canvas) {
  ELandScape land;
  for (auto _ : state) {
    land.Build(HeightsOf(canvas), nullptr);
    benchmark::DoNotOptimize(land.GetY(40, 40, 1));
  }
}
void BM_TerrainBuild8Bit(benchmark::State& state) { BuildFrom(state, HillyPicture()); }
void BM_TerrainBuild16Bit(benchmark::State& state) { BuildFrom(state, WithFineLevels(HillyPicture())); }
BENCHMARK(BM_TerrainBuild8Bit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TerrainBuild16Bit)->Unit(benchmark::kMillisecond);
}  // namespace
