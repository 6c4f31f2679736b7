// A pointer move over the loop image at zoom 5.0 with every live readout on: a Continuous ETA
// with a speed held (live ETA in Text1) and the position in Text7; and a Ctrl measurement's
// live distance. Each move is timed with the repaint of the readouts it asked for.
//
//   measurement_bench        the benchmarks (offscreen); prints the median per move
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_main.h"
#include "geo/windows/measurement_rig.h"
#include "platform/forms/form.h"
#include "platform/system/dates.h"

namespace {

struct Scene : geo::MeasurementRig {
  Scene() {
    form.Move(0, 0, 12000, 9000);
    Picture4.Move(0, 600, 9600, 7500);
    Text1.Move(0, 0, 4500, 300);
    Text7.Move(4600, 0, 2775, 300);
    geo.ViewTopLat = 42.1f;
    geo.ViewLeftLon = -107.3f;
    geo.ViewLatPerPixel = 0.0096f;
    geo.ViewLonPerPixel = 0.0129f;
    geo.GeoValid = true;
    for (int n = 1; n <= 20; ++n) {
      process.TabUsed[n] = 1;
      process.TabTime[n] = *platform::PartsToDate({2026, 6, 14, 11, 0, 0}) + n * 6.0 / 1440;
      Image1(n).Move(-20000, -15000, 45000, 41250);  // zoom 5, scrolled
    }
    settings.Zoom = 5.0f;
    settings.EtaMethod = 2;  // Continuous
    settings.EtaTimeFormat = 1;
    form.Show();
    clicks.Image1_MouseDown(3, 1, 0, 30000, 30000);
    clicks.Image1_MouseDown(12, 1, 0, 31500, 28500);  // speed held from now on
  }
};

Scene* scene = nullptr;

double MoveMs(Scene& s, int i, bool repaint = true) {
  const auto x = static_cast<Single>(25000 + (i * 37) % 9000);
  const auto y = static_cast<Single>(20000 + (i * 53) % 7000);
  const auto t0 = std::chrono::steady_clock::now();
  s.clicks.Image1_MouseMove(12, 0, 0, x, y);
  if (repaint) QApplication::processEvents();  // the readouts' repaint
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_MouseMoveZoom5(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) state.SetIterationTime(MoveMs(*scene, ++i) / 1000);
}
BENCHMARK(BM_MouseMoveZoom5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(bench::MinTime(2.0));

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Scene s;
  scene = &s;
  const int moves = bench::Brief() ? 200 : 20000;
  std::vector<double> eta, ctrl;
  for (int i = 0; i < moves; ++i) eta.push_back(MoveMs(s, i));
  std::printf("live ETA + position, zoom 5: median %.4f ms per move (\"%s\")\n", Median(eta),
              qPrintable(s.Text1.Text()));
  std::vector<double> handler;
  for (int i = 0; i < moves; ++i) handler.push_back(MoveMs(s, i, false));
  std::printf("the handler alone: median %.4f ms per move\n", Median(handler));
  s.clicks.Image1_MouseDown(12, 1, 2, 30000, 30000);  // Ctrl measurement start
  for (int i = 0; i < moves; ++i) ctrl.push_back(MoveMs(s, i));
  std::printf("live Ctrl distance + position, zoom 5: median %.4f ms per move (\"%s\")\n",
              Median(ctrl), qPrintable(s.Text1.Text()));
  const int status = bench::Run(argc, argv);
  scene = nullptr;
  return status;
}
