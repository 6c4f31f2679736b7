#pragma once
// What the benchmark programs share around their registered benchmarks.
#include <QApplication>
#include <QtGlobal>

#include <benchmark/benchmark.h>

namespace bench {

// Offscreen windows unless the caller asked for a display (screenshots under Xvfb).
inline void UseOffscreenUnlessSet() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Runs the registered benchmarks under a widgets application, offscreen unless set.
inline int RunWithWidgets(int& argc, char** argv) {
  UseOffscreenUnlessSet();
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Runs the registered benchmarks over one scene, built once the application object exists;
// `scene` points at it while they run.
template <class Scene>
int RunOverScene(int& argc, char** argv, Scene*& scene) {
  Scene s;
  scene = &s;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  scene = nullptr;
  return 0;
}

}  // namespace bench
