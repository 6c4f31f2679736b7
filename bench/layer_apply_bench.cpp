// The layer panel's Apply on a loop of twenty frames: the settings stored, every frame composed
// again from its layer files (the five overlays decoded once and reused, radar and warnings read
// for each frame), the new frames put in, and the current frame shown. The median of the
// repetitions is the figure to read.
//   BM_LayerApplyResident   the memory the process holds before, after one Apply and after six
//                           (resident set, the heap's free part the allocator keeps, and what
//                           the tab images hold for their frames); it runs first, on a fresh loop
//
//   layer_apply_bench   (offscreen unless QT_QPA_PLATFORM says otherwise)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_main.h"

#include <cmath>
#include <memory>
#include <string>

#include <malloc.h>

#include "measures.h"

#include "app/form1_controls/form1_controls.h"
#include "app/state/app_state.h"
#include "display/windows/form2.h"
#include "display/windows/layer_panel.h"
#include "platform/graphics/gif.h"
#include "shell/display_seams.h"

namespace {

// Lines of an overlay in one colour on white (the overlays' back colour).
platform::PictureSurface Lines(Long color, int step, int phase) {
  platform::PictureSurface s(600, 550, 0xFFFFFF);
  for (int y = phase; y < 550; y += step) {
    for (int x = 0; x < 600; ++x) s.PSet(x, (y + x / 7) % 550, color);
  }
  return s;
}

struct Scene {
  app::ScopedAppState scoped;
  app::AppState& st = scoped.state();
  QTemporaryDir tmp;
  app::Form1Controls form;
  app::DeferredTimer deferred{form.Timer6, st.form1.DeferredAction};
  display::Form2 form2;
  std::unique_ptr<display::LayerPanel> panel;

  Scene() {
    st.paths.UserAppDir = tmp.path();
    st.paths.LoopSetPath = tmp.path() + "/Loop Images/Set";
    QDir(tmp.path()).mkpath("Loop Images");
    QImage topo(600, 550, QImage::Format_RGB32);
    for (int y = 0; y < 550; ++y) {
      for (int x = 0; x < 600; ++x) {
        const int v = 90 + static_cast<int>(40 * std::sin(x / 37.0) * std::cos(y / 23.0));
        topo.setPixel(x, y, qRgb(v, v + 30, v - 20));
      }
    }
    topo.save(tmp.filePath("Loop Images/file0.jpg"), "JPEG", 85);
    SaveGIF(Lines(0xFF0000, 41, 3), tmp.filePath("Loop Images/file1.gif"), false, 0);
    SaveGIF(Lines(0x808080, 29, 5), tmp.filePath("Loop Images/file2.gif"), false, 0);
    SaveGIF(Lines(0x0000C0, 53, 11), tmp.filePath("Loop Images/file3.gif"), false, 0);
    platform::PictureSurface cities(600, 550, 0);
    for (int k = 0; k < 60; ++k) cities.PSet((k * 97) % 600, (k * 61) % 550, 0xFFFFFF);
    SaveGIF(cities, tmp.filePath("Loop Images/file4.gif"), false, 0);
    for (int n = 1; n <= app::MaxFrames; ++n) {
      QDir(tmp.path()).mkpath(QStringLiteral("Loop Images/Set%1").arg(n));
      platform::PictureSurface radar(600, 550, 0xFFFFFF);
      for (int y = 100; y < 400; ++y) {
        for (int x = 100 + n * 5; x < 350 + n * 5; ++x) {
          if ((x * y + n) % 3) radar.PSet(x, y, ((x + y) % 5) ? 0x00C000 : 0x00FFFF);
        }
      }
      SaveGIF(radar, tmp.filePath(QStringLiteral("Loop Images/Set%1/file5.gif").arg(n)), false, 0);
      SaveGIF(Lines(0x0000FF, 250, n),
              tmp.filePath(QStringLiteral("Loop Images/Set%1/file6.gif").arg(n)), false, 0);
      form.Image1(n).setPicture(form2.ComposeImageLayers(n).valueOr(QImage()));
      form.Image1(n).setVisible(n == 1);
      st.process.TabUsed[n] = 1;
    }
    display::LayerPanelHooks hooks;
    hooks.ComposeFrame = [this](Integer n) { return form2.ComposeImageLayers(n); };
    panel =
        std::make_unique<display::LayerPanel>(shell::DisplayLayerPanelControls(form, deferred),
                                              shell::DisplayLayerPanelState(st), std::move(hooks));
    panel->Wire();
    form.resize(1280, 1000);
    form.Show();
    QApplication::processEvents();
  }
};

Scene* scene = nullptr;
bool swap = false;

// One Apply: radar and counties trade places, and the loop is composed again. The time it took.
double Apply(benchmark::State& state) {
  Scene& s = *scene;
  s.form.Command2.Click();  // open the panel from the settings
  swap = !swap;
  s.form.Text6(2).setText(swap ? "4" : "3");
  s.form.Text6(3).setText(swap ? "3" : "4");
  QElapsedTimer t;
  t.start();
  s.form.Label8.Click();
  if (!s.panel->RebuildLoadedFrames()) state.SkipWithError("rebuild failed");
  s.form.Image1(1).widget()->repaint();
  QApplication::processEvents();
  const double seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
  s.form.Timer6.setEnabled(false);
  return seconds;
}

void BM_LayerApply20Frames(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(Apply(state));
}

void Memory(benchmark::State& state, const char* when) {
  const std::string at(when);
  state.counters["rss_MiB_" + at] = bench::ProcMiB("status", "VmRSS");
  state.counters["heap_free_MiB_" + at] = static_cast<double>(mallinfo2().fordblks) / (1 << 20);
}

void BM_LayerApplyResident(benchmark::State& state) {
  for (auto _ : state) {
    Memory(state, "0before");
    Apply(state);
    Memory(state, "1apply");
    for (int k = 0; k < 5; ++k) Apply(state);
    Memory(state, "6applies");
  }
  state.counters["peak_rss_MiB"] = bench::ProcMiB("status", "VmHWM");
  double frames = 0;
  for (int n = 1; n <= app::MaxFrames; ++n)
    frames += static_cast<double>(scene->form.Image1(n).PictureBytes());
  state.counters["frames_MiB"] = frames / (1 << 20);
}

}  // namespace

BENCHMARK(BM_LayerApplyResident)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_LayerApply20Frames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(5))
    ->Repetitions(bench::Repetitions(9))
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
  bench::UseOffscreenUnlessSet();
  QApplication app(argc, argv);
  return bench::RunOverScene(argc, argv, scene);
}
