// The editor's own frame rate on the default scene, and the time from start to the first frame
// on screen. Each has its baseline in the same run: the same frame drawn on an offscreen device
// (no view, no compositing), and start-up without OpenGL (recording device).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <memory>

#include "app/window/FrmMain.h"
#include "engine/DeviceSetup.h"
#include "engine/FrameRender.h"
#include "platform/GLDevice.h"
#include "platform/GameViewWidget.h"
#include "platform/ProgramFolder.h"
#include "project/ProjectFile.h"
#include "project/Scene.h"
#include "render/SceneRenderer.h"
#include "support/ScriptedDialogs.h"

namespace {
constexpr int ViewWidth = 633;

bool HasDisplay() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

std::string DefaultProject() { return ProgramFolder() + "/default.qorv"; }

struct Editor {
  explicit Editor(ViewDevice device) {
    FrmMainOptions options;
    options.device = device;
    options.dialogs = &dialogs;
    options.endProcess = [] {};
    options.manualFrames = true;
    window = std::make_unique<FrmMain>(options);
    window->Load(DefaultProject());
  }
  // One frame, waiting until the view has it on screen. False when it never arrives.
  bool Frame() {
    auto* view = window->findChild<GameViewWidget*>("glView");
    if (!view) {
      window->Loop().Step();
      return true;
    }
    QEventLoop wait;
    bool presented = false;
    QObject::connect(view, &GameViewWidget::framePresented, &wait, [&] {
      presented = true;
      wait.quit();
    });
    QTimer::singleShot(5000, &wait, &QEventLoop::quit);
    window->Loop().Step();
    wait.exec();
    return presented;
  }

  ScriptedDialogs dialogs;
  std::unique_ptr<FrmMain> window;
};

void BM_EditorFrame_DefaultScene(benchmark::State& state) {
  if (!HasDisplay()) return state.SkipWithError("needs a display");
  Editor editor(ViewDevice::OpenGL);
  if (!editor.window->D3DDevice()) return state.SkipWithError("no OpenGL 3.3 here");
  for (auto _ : state) {
    if (!editor.Frame()) return state.SkipWithError("a frame never reached the screen");
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EditorFrame_DefaultScene)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Baseline: the same frame without the view and its presentation.
void BM_EditorFrame_OffscreenBaseline(benchmark::State& state) {
  if (!HasDisplay()) return state.SkipWithError("needs a display");
  std::string whyNot;
  std::unique_ptr<GLDevice> device = GLDevice::CreateOffscreen(ViewWidth, &whyNot);
  if (!device) return state.SkipWithError(whyNot.c_str());
  Scene scene;
  LoadProject(scene, DefaultProject());
  SceneRenderer renderer(*device);
  for (auto _ : state) {
    RenderFrame(*device, scene.Camera, [&](GraphicsDevice&) { renderer.Render(scene); });
    // Wait for the drawing to finish, as a frame on screen does.
    benchmark::DoNotOptimize(device->ReadPixels());
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EditorFrame_OffscreenBaseline)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// From an empty process state to the first frame on screen: window, engine, default project.
void StartToFirstFrame(benchmark::State& state, ViewDevice device) {
  if (!HasDisplay()) return state.SkipWithError("needs a display");
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto editor = std::make_unique<Editor>(device);
    if (!editor->Frame()) return state.SkipWithError("the first frame never reached the screen");
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    editor.reset();
    QCoreApplication::processEvents();
  }
}

void BM_StartToFirstFrame_OpenGL(benchmark::State& state) { StartToFirstFrame(state, ViewDevice::OpenGL); }
void BM_StartToFirstFrame_RecordingBaseline(benchmark::State& state) {
  StartToFirstFrame(state, ViewDevice::Recording);
}
BENCHMARK(BM_StartToFirstFrame_OpenGL)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartToFirstFrame_RecordingBaseline)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
}  // namespace
