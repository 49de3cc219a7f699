// Importing a model of another format: the whole conversion of a 100 000-triangle OBJ with four
// textures to a written model file, against the asset import library's read of the same file
// with the same processing (the floor any conversion on it can reach), and the same import run
// on a worker thread as the import window runs it, reporting its progress and watching for a
// cancel; then placing the written model as an object.
#include <assimp/scene.h>
#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <assimp/Importer.hpp>
#include <filesystem>
#include <fstream>
#include <random>

#include "import/ModelImport.h"
#include "import/SceneConversion.h"
#include "objects/EObject.h"
#include "platform/BackgroundTask.h"
#include "platform/ProgramFolder.h"

namespace {
namespace fs = std::filesystem;

// The source OBJ, its material library and four 256 × 256 pictures, made once per run.
class ImportSource {
 public:
  static const ImportSource& Get() {
    static ImportSource source;
    return source;
  }
  const std::string& Obj() const { return obj_; }
  std::string Out(const std::string& name) const { return (folder_ / "out" / name).string(); }

 private:
  static constexpr int kTriangles = 100000;

  ImportSource()
      : folder_(fs::temp_directory_path() / ("qorv-import-bench-" + std::to_string(std::random_device()()))) {
    fs::create_directories(folder_);
    std::ofstream mtl(folder_ / "scene.mtl");
    const QColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int t = 0; t < 4; ++t) {
      QImage image(256, 256, QImage::Format_RGB32);
      image.fill(colors[t]);
      const std::string name = "tex" + std::to_string(t + 1) + ".png";
      image.save(QString::fromStdString((folder_ / name).string()), "PNG");
      mtl << "newmtl m" << t + 1 << "\nmap_Kd " << name << "\n";
    }
    // Four groups of triangles scattered over a 100 × 100 square, one per material.
    std::ofstream obj(folder_ / "scene.obj");
    obj << "mtllib scene.mtl\n";
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(-50, 50), near(-1, 1), uv(0, 1);
    const int perGroup = kTriangles / 4;
    for (int i = 0; i < 3 * kTriangles; ++i) {
      const float x = at(random), z = at(random);
      obj << "v " << x + near(random) << ' ' << near(random) << ' ' << z + near(random) << "\nvt "
          << uv(random) << ' ' << uv(random) << '\n';
    }
    for (int g = 0; g < 4; ++g) {
      obj << "usemtl m" << g + 1 << '\n';
      for (int t = g * perGroup; t < (g + 1) * perGroup; ++t) {
        const int a = 3 * t + 1;
        obj << "f " << a << '/' << a << ' ' << a + 1 << '/' << a + 1 << ' ' << a + 2 << '/' << a + 2 << '\n';
      }
    }
    obj_ = (folder_ / "scene.obj").string();
  }
  ~ImportSource() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  fs::path folder_;
  std::string obj_;
};

void BM_AssimpReadOnly(benchmark::State& state) {
  const std::string& obj = ImportSource::Get().Obj();
  for (auto _ : state) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(obj, ImportPostProcessing());
    if (!scene) state.SkipWithError(importer.GetErrorString());
    benchmark::DoNotOptimize(scene);
  }
}
BENCHMARK(BM_AssimpReadOnly)->Unit(benchmark::kMillisecond);

void BM_ImportModel100k(benchmark::State& state) {
  const ImportSource& source = ImportSource::Get();
  NullProgress unwatched;
  for (auto _ : state) ImportModel(source.Obj(), source.Out("scene.vtr"), {}, unwatched);
}
BENCHMARK(BM_ImportModel100k)->Unit(benchmark::kMillisecond);

void BM_ImportModel100kOnWorker(benchmark::State& state) {
  const ImportSource& source = ImportSource::Get();
  for (auto _ : state) {
    BackgroundTask task;
    task.Start(
        "Importing",
        [&](Progress& progress) {
          ImportModel(source.Obj(), source.Out("scene.vtr"), {}, progress);
          return BackgroundTask::Finish();
        },
        [&](std::exception_ptr) { state.SkipWithError("the import failed"); });
    task.Wait();
  }
}
BENCHMARK(BM_ImportModel100kOnWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ObjectInit100k(benchmark::State& state) {
  const ImportSource& source = ImportSource::Get();
  const std::string model = source.Out("placed.vtr");
  NullProgress unwatched;
  ImportModel(source.Obj(), model, {}, unwatched);
  const std::string stored = StoredPathFor(model);
  TextureCache cache;
  for (auto _ : state) {
    EObject object(cache);
    float dx = 0, dy = 0, dz = 1;
    object.Init(stored, 0, 0, 0, dx, dy, dz);
    benchmark::DoNotOptimize(object.NumTris());
  }
}
BENCHMARK(BM_ObjectInit100k)->Unit(benchmark::kMillisecond);
}  // namespace
