// The loop's tick with twenty frames loaded: the cost of switching the shown frame (the tick,
// the tab selection and the repaint of the viewport) at zoom 5.0 and, as its peer, at zoom 1.0,
// and the memory the process holds meanwhile.
//
//   loop_display_bench [--paints]           the benchmarks (offscreen); --paints lists the
//                                           widgets the ticks painted
//   loop_display_bench --screenshot DIR     under a display (Xvfb): a running loop at zoom 1.0
//                                           and 2.5, with stamps and legend, as DIR/*.png
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_main.h"
#include "disk_load.h"
#include "measures.h"
#include "support/paint_log.h"

#include "app/form1_controls/form1_controls.h"
#include "app/state/app_state.h"
#include "display/windows/display_objects.h"
#include "display/windows/stamp_display.h"
#include "shell/display_seams.h"
#include "platform/forms/image_pictures.h"
#include "platform/system/dates.h"

namespace {

// A frame of a moving storm over a plain map: frame n of 20.
QImage Frame(int n) {
  QImage image(600, 550, QImage::Format_RGB32);
  image.fill(QColor(0x2E, 0x3B, 0x2C));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x8A, 0x8A, 0x70), 1));
  for (int k = 0; k < 12; ++k) p.drawLine(0, 40 + 45 * k, 600, 20 + 47 * k);
  for (int k = 0; k < 14; ++k) p.drawLine(30 + 42 * k, 0, 50 + 40 * k, 550);
  const QColor bands[] = {QColor(0x02, 0xFD, 0x02), QColor(0x01, 0xC5, 0x01),
                          QColor(0xFD, 0xF8, 0x02), QColor(0xFD, 0x95, 0x00),
                          QColor(0xFD, 0x00, 0x00)};
  const double cx = 150 + 14.0 * n, cy = 360 - 8.0 * n;
  p.setPen(Qt::NoPen);
  for (int b = 0; b < 5; ++b) {
    p.setBrush(bands[b]);
    const double r = 110 - 20 * b + 6 * std::sin(n * 0.7 + b);
    p.drawEllipse(QPointF(cx + 6 * b, cy - 4 * b), r * 1.3, r * 0.8);
  }
  p.setPen(QColor(0xFF, 0xFF, 0xFF));
  p.drawText(QPointF(8, 540), QStringLiteral("synthetic storm, frame %1").arg(n));
  return image;
}

// A legend picture: a light background, the date-time strip and both colour scales where the
// program cuts them.
QImage Legend(int n) {
  QImage image(600, 550, QImage::Format_RGB32);
  image.fill(QColor(0xE0, 0xE0, 0xE0));
  QPainter p(&image);
  p.fillRect(QRect(332, 2, 119, 15), QColor(0x10, 0x20, 0x50));
  p.setPen(Qt::white);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(11);
  p.setFont(font);
  p.drawText(QRect(332, 2, 119, 15), Qt::AlignCenter,
             QStringLiteral("03/07/26 15:%1Z").arg(10 + 2 * n));
  font.setPixelSize(10);
  p.setFont(font);
  for (int k = 0; k < 15; ++k) {
    const QRect box(564, 246 + 20 * k, 32, 18);
    p.fillRect(box, QColor::fromHsv(240 - 16 * k, 200, 245));
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignCenter, QString::number(75 - 5 * k));
  }
  return image;
}

struct Scene {
  app::ScopedAppState state;
  QTemporaryDir dir;
  app::Form1Controls form;
  app::DeferredTimer deferred{form.Timer6, app::State().form1.DeferredAction};
  std::unique_ptr<display::DisplayObjects> display;

  Scene() {
    app::AppState& st = app::State();
    st.paths.LoopSetPath = dir.path() + QStringLiteral("/Set");
    st.settings.StampBoxHidden = 0;
    st.settings.ProductIndex = 0;
    st.form1.ImageBaseWidth = 9000;
    st.form1.ImageBaseHeight = 8250;
    form.setCaption(QStringLiteral("Cumulor"));
    // The main pane as the layout widens it in a window of this size.
    form.setClientSize(13200, 7800);
    form.Picture3.setWidth(11100);
    form.TabStrip1.setWidth(11100);
    form.Picture4.Move(105, 750, 10860, 5385);
    form.Picture12.setVisible(false);  // the side pane of weather-service graphics is off
    display = std::make_unique<display::DisplayObjects>(shell::DisplayControlsOf(form, deferred),
                                                        shell::DisplayStateOf(app::State()),
                                                        display::DisplayHooks{});
    form.Timer4.onTimer = [this] { display->Timer4_Timer(); };
    form.Timer4.setInterval(st.settings.LoopInterval);
    form.Text11.setText(QString::number(st.settings.LoopInterval));

    for (int n = 1; n <= 20; ++n) {
      QDir().mkpath(st.paths.LoopSetPath + QString::number(n));
      // Pictures are known by their content: a BMP under the legend's name reads as well.
      Legend(n).save(display::LegendFilePath(app::State().paths, n), "BMP");
      form.Image1(n).setPicture(Frame(n));
      form.Image1(n).Move(0, 0, 9000, 8250);
      st.process.TabUsed[n] = 1;
      st.process.TabTime[n] = *platform::PartsToDate({2026, 3, 7, 15, 10 + 2 * n, 0});
      form.Check4(n).setEnabled(true);
    }
    form.TabStrip1.setSelectedIndex(1);
    display->LodTimStmpImg(QString(), 0, 1);
    display->ComposeLegendPanel(display::LegendFilePath(app::State().paths, 1));
    form.Picture9.Move(10700, 1560, 2235, 4860);
    form.Picture9.setVisible(true);
    display->SetImageScrollBars();
    display->PlaceZoomImage(0, 0);
    display->LocTimeStmpImgTxtBox();
    form.Show();
    QApplication::processEvents();
  }

  // Ctrl steps of the larger button up to `zoom` (whole factors), or plain steps.
  void zoomTo(Single zoom, bool ctrl) {
    for (int guard = 0; guard < 100 && app::State().settings.Zoom < zoom - 0.01f; ++guard) {
      form.Command51.MouseDown(1, ctrl ? 2 : 0, 0, 0);
      form.Command51.MouseUp(1, 0, 0, 0);
    }
    QApplication::processEvents();
  }
  // The view on the middle of the image.
  void centre() {
    form.HScroll1.setValue(static_cast<Integer>(form.HScroll1.Max() / 2));
    form.VScroll1.setValue(static_cast<Integer>(form.VScroll1.Max() / 2));
    QApplication::processEvents();
  }
};

Scene* scene = nullptr;
bool printPaints = false;

void Switching(benchmark::State& state, Single zoom) {
  if (app::State().settings.Zoom < zoom - 0.01f) {
    scene->zoomTo(zoom, true);
    scene->centre();
  }
  std::vector<double> ms;
  std::vector<double> cpu;
  std::vector<double> processCpu;
  testsupport::PaintLog paints;
  const platform::ImagePictures& pictures =
      platform::ImagePictures::Of(scene->form.Image1(1).widget()->parentWidget());
  const std::uint64_t written0 = pictures.bufferBytesWritten();
  for (auto _ : state) {
    const double c0 = bench::ThreadCpuMs();
    const double p0 = bench::ProcessCpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    scene->display->Timer4_Timer();  // the loop's tick: selects the next tab
    QApplication::processEvents();   // and the repaint it asked for
    const auto t1 = std::chrono::steady_clock::now();
    const double d = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(d);
    ms.push_back(d * 1000.0);
    cpu.push_back(bench::ThreadCpuMs() - c0);
    processCpu.push_back(bench::ProcessCpuMs() - p0);
  }
  state.counters["median_ms"] = bench::Median(ms);
  // The tick's own thread, and the whole process (Qt paints large areas on pooled threads too).
  state.counters["median_cpu_ms"] = bench::Median(cpu);
  state.counters["median_process_cpu_ms"] = bench::Median(processCpu);
  const double ticks = std::max<double>(1, static_cast<double>(ms.size()));
  state.counters["paints_per_tick"] = static_cast<double>(paints.events()) / ticks;
  state.counters["painted_kpixels_per_tick"] =
      static_cast<double>(paints.pixels()) / ticks / 1000.0;
  // What putting the shown frame together from its stored difference wrote.
  state.counters["frame_kB_written_per_tick"] =
      static_cast<double>(pictures.bufferBytesWritten() - written0) / ticks / 1024.0;
  if (printPaints) paints.print(zoom > 1 ? "painted at zoom 5" : "painted at zoom 1");
  std::sort(ms.begin(), ms.end());
  state.counters["p90_ms"] = ms.empty() ? 0 : ms[ms.size() * 9 / 10];
  state.counters["zoom"] = app::State().settings.Zoom;
  state.counters["rss_MB"] = bench::ProcMiB("status", "VmRSS");
  state.counters["peak_rss_MB"] = bench::ProcMiB("status", "VmHWM");
}

void BM_SwitchFrameZoom1(benchmark::State& state) { Switching(state, 1.0f); }
void BM_SwitchFrameZoom5(benchmark::State& state) { Switching(state, 5.0f); }
BENCHMARK(BM_SwitchFrameZoom1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::MinTime(2.0));
BENCHMARK(BM_SwitchFrameZoom5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::MinTime(2.0));

int Screenshots(const QString& out) {
  QDir().mkpath(out);
  Scene s;
  s.form.Command18.MouseDown(1, 0, 0, 0);  // Run
  const auto runFor = [](int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
  };
  runFor(1500);
  // What the screen shows (the window as the ticks left it), not the window painted afresh.
  const auto shot = [&s](const QString& path) {
    return QGuiApplication::primaryScreen()->grabWindow(s.form.winId()).save(path);
  };
  bool ok = shot(out + QStringLiteral("/loop_zoom1.png"));
  s.zoomTo(2.5f, false);
  s.centre();
  runFor(1500);
  ok = shot(out + QStringLiteral("/loop_zoom2_5.png")) && ok;
  std::printf("zoom box shows %s, shown tab %s, stamp \"%s\"\n", qPrintable(s.form.Text12.Text()),
              qPrintable(s.form.Label1.Caption()), qPrintable(s.form.Text3.Text()));
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && qstrcmp(argv[1], "--screenshot") == 0) {
    QApplication app(argc, argv);
    return Screenshots(QString::fromLocal8Bit(argv[2]));
  }
  printPaints = bench::TakeFlag(argc, argv, "--paints");
  bench::UseOffscreenUnlessSet();
  QApplication app(argc, argv);
  return bench::RunOverScene(argc, argv, scene);
}
