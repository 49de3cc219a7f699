// Scene objects: loading and turning a large model on the recording device, and drawing 100
// objects (and 10 000 small ones of as many triangles) with the OpenGL device against one draw of
// the same triangles under the same states and texture (the floor any batching can reach).
#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "objects/EObject.h"
#include "platform/D3DXMath.h"
#include "platform/GLDevice.h"
#include "render/ObjectBatches.h"

namespace {
namespace fs = std::filesystem;

// A program folder holding four textures and models of one to four of them, whose triangle i
// names texture 1 + i mod textures. Made once per run; QORV_HOME points at it from then on.
class ModelFolder {
 public:
  static const ModelFolder& Get() {
    static ModelFolder folder;
    return folder;
  }
  // Stored path of a model of `triangles` triangles scattered over a square of 2 × `reach`
  // units a side. Variants of a one-texture model lie differently and take textures 2, 3, 4, 1,
  // ... in turn.
  std::string Model(int triangles, int textures = 4, int variant = 0, int reach = 5) const {
    std::string stored = "\\bench" + std::to_string(triangles) + "-" + std::to_string(textures) +
                         (variant ? "-" + std::to_string(variant) : "") +
                         (reach != 5 ? "-r" + std::to_string(reach) : "") + ".vtr";
    fs::path path = path_ / stored.substr(1);
    if (fs::exists(path)) return stored;
    std::ofstream out(path, std::ios::binary);
    const int firstTexture = textures == 1 ? 1 + variant % 4 : 1;
    for (int t = 0; t < textures; ++t) out << "M,\"\\tex" << firstTexture + t << ".bmp\"\r\n";
    out << "A,\"Bench\"\r\n";
    std::mt19937 random(triangles + 7919 * variant);
    std::uniform_real_distribution<float> at(float(-reach), float(reach)), near(-0.2f, 0.2f);
    for (int i = 0; i < triangles; ++i) {
      float x = at(random), z = at(random);
      out << "T";
      for (int v = 0; v < 3; ++v)
        out << "," << x + near(random) << "," << near(random) << "," << z + near(random);
      out << ",0,0,0,1,1,1," << 1 + i % textures << "\r\n";
    }
    return stored;
  }

 private:
  ModelFolder()
      : path_(fs::temp_directory_path() / ("qorv-bench-" + std::to_string(std::random_device()()))) {
    fs::create_directories(path_);
    const QColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int t = 1; t <= 4; ++t) {
      QImage image(64, 64, QImage::Format_RGB32);
      image.fill(colors[t - 1]);
      image.save(QString::fromStdString((path_ / ("tex" + std::to_string(t) + ".bmp")).string()), "BMP");
    }
    setenv("QORV_HOME", path_.c_str(), 1);
  }
  ~ModelFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  fs::path path_;
};

std::unique_ptr<EObject> LoadObject(TextureCache& cache, const std::string& model, D3DVECTOR pos = {}) {
  auto object = std::make_unique<EObject>(cache);
  float dx = 0, dy = 0, dz = 1;
  object->Init(model, pos.x, pos.y, pos.z, dx, dy, dz);
  return object;
}

void BM_ObjectInit(benchmark::State& state) {
  std::string model = ModelFolder::Get().Model(10000);
  TextureCache cache;
  for (auto _ : state) benchmark::DoNotOptimize(LoadObject(cache, model));
}
BENCHMARK(BM_ObjectInit)->Unit(benchmark::kMillisecond);

void BM_ObjectRotate(benchmark::State& state) {
  TextureCache cache;
  auto object = LoadObject(cache, ModelFolder::Get().Model(10000));
  for (auto _ : state) {
    float dx = 3, dy = 3, dz = 3;
    object->Rotate(0.01, 0, dx, dy, dz);
  }
}
BENCHMARK(BM_ObjectRotate)->Unit(benchmark::kMillisecond);

// 100 objects of a 1 000-triangle model in a 10 × 10 grid in front of the camera. The model
// has one texture, so that one draw call can draw all of its triangles as the batches do.
struct GLScene {
  std::unique_ptr<GLDevice> device;
  TextureCache cache;
  std::vector<std::unique_ptr<EObject>> objects;

  bool MakeDevice(benchmark::State& state) {
    std::string whyNot;
    device = GLDevice::CreateOffscreen(580, &whyNot);
    if (!device) {
      state.SkipWithError(("no OpenGL 3.3: " + whyNot).c_str());
      return false;
    }
    device->SetTransform(D3DTS_VIEW, D3DXMatrixLookAtLH({0, 60, -70}, {0, 0, 0}, {0, 1, 0}));
    device->SetTransform(D3DTS_PROJECTION,
                         D3DXMatrixPerspectiveFovLH(std::numbers::pi_v<float> / 3, 1, 1, 100000));
    return true;
  }

  bool Make(benchmark::State& state) {
    if (!MakeDevice(state)) return false;
    std::string model = ModelFolder::Get().Model(1000, 1);
    for (int i = 0; i < 100; ++i) {
      objects.push_back(LoadObject(cache, model, {float(i % 10) * 11 - 50, 0, float(i / 10) * 11 - 50}));
    }
    return true;
  }

  // Clears, draws, presents and waits for the picture, as a frame of the editor does. Software
  // OpenGL draws on threads of its own, so the benchmarks time the wall clock and the CPU time of
  // the whole process, never this thread's alone.
  template <typename DrawFn>
  QImage Frame(DrawFn draw) {
    device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    device->BeginScene();
    draw();
    device->EndScene();
    device->Present();
    return device->ReadPixels();
  }

  // The picture the batches draw of the objects as they stand.
  QImage BatchedPicture() {
    ObjectBatches batches(*device);
    batches.Sync(objects);
    return Frame([&] { batches.Draw(); });
  }
};

// Drawn as the editor draws them, following their changes: one object is moved every frame.
void BM_RenderObjectsGL(benchmark::State& state) {
  GLScene scene;
  if (!scene.Make(state)) return;
  ObjectBatches batches(*scene.device);
  batches.Sync(scene.objects);  // the first upload is part of opening, not of a frame
  int step = 0;
  for (auto _ : state) {
    scene.objects[static_cast<std::size_t>(step++ % 100)]->MoveNColor(0, 0, 0);
    benchmark::DoNotOptimize(scene.Frame([&] {
      batches.Sync(scene.objects);
      batches.Draw();
    }));
  }
}
BENCHMARK(BM_RenderObjectsGL)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// A scattered forest: 10 000 objects of three 10-triangle models, one texture each, over the
// same square as the 100 objects above: as many triangles, drawn one batch per texture. Each
// object is about as wide as the spacing between trees, as a forest's are. Models ten units wide
// at this spacing would mix each object's triangles among eighty neighbours' and lose the near-to-
// far order the single draw keeps, so the figure would time hidden pixels shaded, not drawing.
void BM_RenderObjects10kGL(benchmark::State& state) {
  GLScene scene;
  if (!scene.MakeDevice(state)) return;
  const ModelFolder& folder = ModelFolder::Get();
  const std::string models[] = {folder.Model(10, 1, 1, 1), folder.Model(10, 1, 2, 1),
                                folder.Model(10, 1, 3, 1)};
  for (int i = 0; i < 10000; ++i) {
    const D3DVECTOR at = {float(i % 100) * 1.1f - 55, 0, float(i / 100) * 1.1f - 55};
    scene.objects.push_back(LoadObject(scene.cache, models[i % 3], at));
  }
  ObjectBatches batches(*scene.device);
  batches.Sync(scene.objects);
  if (batches.Batches().size() != 3) {
    state.SkipWithError("the objects are not drawn one batch per texture");
    return;
  }
  int step = 0;
  for (auto _ : state) {
    scene.objects[static_cast<std::size_t>(step++ % 10000)]->MoveNColor(0, 0, 0);
    benchmark::DoNotOptimize(scene.Frame([&] {
      batches.Sync(scene.objects);
      batches.Draw();
    }));
  }
}
BENCHMARK(BM_RenderObjects10kGL)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The same triangles copied into one buffer and drawn with a single call, with the render states
// and the texture the batches draw them with.
void BM_RenderOneDrawGL(benchmark::State& state) {
  GLScene scene;
  if (!scene.Make(state)) return;
  std::vector<LitVertex> all;
  for (auto& object : scene.objects) {
    for (int32_t t = 1; t <= object->NumTris(); ++t) {
      const auto& world = object->Triangle(t).World;
      all.insert(all.end(), world.begin(), world.end());
    }
  }
  const auto bytes = static_cast<uint32_t>(all.size() * sizeof(LitVertex));
  auto buffer = scene.device->CreateVertexBuffer(bytes, 0, D3DFVF_LITVERTEX, D3DPOOL_DEFAULT);
  scene.device->WriteVertexBuffer(*buffer, 0, bytes, all.data());
  const std::shared_ptr<Texture> texture =
      scene.device->CreateTexture(*scene.objects.front()->TexturePictures()[0]);
  auto drawOnce = [&] {
    scene.device->SetRenderState(D3DRS_LIGHTING, 0);
    scene.device->SetStreamSource(0, buffer.get(), sizeof(LitVertex));
    scene.device->SetVertexShader(D3DFVF_LITVERTEX);
    scene.device->SetTexture(0, texture.get());
    scene.device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, static_cast<uint32_t>(all.size() / 3));
  };
  // It is the floor only while both draw the same: the same picture, pixel for pixel.
  if (scene.Frame(drawOnce) != scene.BatchedPicture()) {
    state.SkipWithError("the single draw does not draw the picture the batches draw");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(scene.Frame(drawOnce));
}
BENCHMARK(BM_RenderOneDrawGL)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}  // namespace
