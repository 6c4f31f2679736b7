// The whole program with a loop of twenty frames from the radar server stand-in: started as Main
// starts it (a fresh user data folder, the shipped files of the build tree), a site's process
// run until the loop is full, then
//   BM_ResidentWithTwentyFrames   the memory the process holds: resident set, its proportional
//                                 share (shared libraries divided among their users), the heap
//                                 and mapped memory of its own, and what the frames, the
//                                 compositing surfaces and the overlay cache take of it
//   BM_LoopingCpu                 the share of one core the program uses while the loop runs at
//                                 the default delay for ten seconds (the program's timers on
//                                 a clock that keeps pace with real time)
//
//   program_bench [--real-clock] [--paints] [--maps]
//                    offscreen unless QT_QPA_PLATFORM says otherwise; starts
//                    build/bin/cumulor-radar-server itself. The program's timers run on a
//                    virtual clock kept in pace with real time, or with --real-clock on the
//                    program's own clock (the loop then takes real minutes to fill). --paints
//                    lists the widgets painted while looping, --maps the mappings that hold the
//                    most memory.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTimeZone>

#include <functional>
#include <malloc.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include <benchmark/benchmark.h>

#include "bench_main.h"
#include "disk_load.h"
#include "support/paint_log.h"
#include "measures.h"
#include "server_files.h"

#include "app/state/app_state.h"
#include "display/windows/form2.h"
#include "platform/timing/clock.h"
#include "retrieval/windows/refresh_process.h"
#include "shell/form1.h"
#include "shell/start_up.h"
#include "support/loopback_clock.h"
#include "support/radar_server_process.h"

namespace {

bool realClock = false;
bool printPaints = false;
bool printMaps = false;

// The mappings of the process with the most resident memory, as /proc/self/smaps lists them.
void PrintMaps() {
  QFile f(QStringLiteral("/proc/self/smaps"));
  if (!f.open(QIODevice::ReadOnly)) return;
  std::map<QByteArray, long> rss;  // by file (or kind of anonymous memory)
  QByteArray name;
  for (const QByteArray& line : f.readAll().split('\n')) {
    const QList<QByteArray> parts = line.simplified().split(' ');
    if (parts.size() >= 5 && parts[0].contains('-') && !parts[0].endsWith(':')) {
      name = parts.size() >= 6 ? parts[5] : QByteArray("[anonymous]");
    } else if (line.startsWith("Rss:")) {
      rss[name] += parts.value(1).toLong();
    }
  }
  std::vector<std::pair<long, QByteArray>> sorted;
  for (const auto& [n, kb] : rss) sorted.emplace_back(kb, n);
  std::sort(sorted.rbegin(), sorted.rend());
  for (std::size_t i = 0; i < sorted.size() && i < 25; ++i)
    std::printf("%8ld kB  %s\n", sorted[i].first, sorted[i].second.constData());
}

struct Scene {
  radar_server::ServerProcess server{bench::FrozenServerArgs()};
  QTemporaryDir home;
  testsupport::LoopbackClock clock{QDateTime(QDate(2006, 10, 15), QTime(14, 32), QTimeZone::utc())};
  std::optional<platform::ScopedClock> useClock;
  shell::Program program;
  shell::Form1* form = nullptr;
  QString error;

  Scene() {
    if (!realClock) useClock.emplace(clock);
    if (!server.ok()) {
      error = QStringLiteral("the server stand-in did not start: ") + server.startError();
      return;
    }
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    shell::MainOptions options;
    options.appDir = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/cumulor");
    if (shell::Main(program, options) != shell::MainResult::Shown) {
      error = QStringLiteral("the program did not start");
      return;
    }
    form = program.form1();
    clock.busy = [this] {
      return form->WebBrowser1.Busy() || form->WebBrowser2.Busy() || form->WebBrowser3.Busy();
    };
    app::AppState& st = app::State();
    st.settings.MaxStartImages = 20;
    const QString base = server.base() + QStringLiteral("/");
    form->StartRefreshProcess(base, base + QStringLiteral("radar.php?rid=atx&product=N0R"),
                              QStringLiteral("N0R"), QStringLiteral("ATX"));
    const auto full = [&] { return st.process.ProcStage == 20 && !form->refreshProcess()->Busy(); };
    if (realClock) {
      const double end = bench::WallMs() + 10 * 60 * 1000;
      while (!full() && bench::WallMs() < end) runInRealTime(100);
    } else {
      clock.RunUntil(full, 30 * 60 * 1000);
    }
    if (!full()) error = QStringLiteral("the loop did not fill");
    QApplication::processEvents();
  }

  // Runs the program's timers for wallMs of real time, each when it falls due.
  void runInRealTime(double wallMs) {
    if (realClock) {
      QEventLoop loop;
      QTimer::singleShot(static_cast<int>(wallMs), &loop, &QEventLoop::quit);
      loop.exec();
      return;
    }
    const double end = bench::WallMs() + wallMs;
    for (double now = bench::WallMs(); now < end; now = bench::WallMs()) {
      qint64 step = clock.msToNextTimer();
      if (step < 1 || step > 1000) step = 1000;
      const double wait = std::min<double>(static_cast<double>(step), end - now);
      QThread::usleep(static_cast<unsigned long>(wait * 1000));
      clock.advance(static_cast<qint64>(wait + 0.5));
    }
  }
};

Scene* scene = nullptr;

void BM_ResidentWithTwentyFrames(benchmark::State& state) {
  if (!scene->error.isEmpty()) {
    state.SkipWithError(scene->error.toStdString().c_str());
    return;
  }
  for (auto _ : state) QApplication::processEvents();
  state.counters["rss_MiB"] = bench::ProcMiB("status", "VmRSS");
  state.counters["pss_MiB"] = bench::ProcMiB("smaps_rollup", "Pss");
  state.counters["anon_MiB"] = bench::ProcMiB("smaps_rollup", "Anonymous");
  // Freed heap memory that the allocator keeps (and that may be resident).
  state.counters["heap_free_MiB"] = static_cast<double>(mallinfo2().fordblks) / (1 << 20);
  // What the tab images hold for their frames, and the work surfaces of the compositing.
  double frames = 0;
  for (int n = 1; n <= 20; ++n)
    frames += static_cast<double>(scene->form->Image1(n).PictureBytes());
  state.counters["frames_MiB"] = frames / (1 << 20);
  display::Form2& form2 = *scene->program.windows().form2;
  state.counters["surfaces_MiB"] =
      static_cast<double>(form2.Picture1.PixelBytes() + form2.Picture2.PixelBytes() +
                          form2.Picture3.PixelBytes()) /
      (1 << 20);
  state.counters["overlay_cache_MiB"] =
      static_cast<double>(form2.compositor().cache().bytes()) / (1 << 20);
  if (printMaps) PrintMaps();
}
BENCHMARK(BM_ResidentWithTwentyFrames)->Iterations(1);

void BM_LoopingCpu(benchmark::State& state) {
  if (!scene->error.isEmpty()) {
    state.SkipWithError(scene->error.toStdString().c_str());
    return;
  }
  shell::Form1& f = *scene->form;
  if (f.Command18.Caption() == QStringLiteral("Run")) f.Command18.MouseDown(1, 0, 0, 0);
  scene->runInRealTime(1000);  // past the first dwell
  // Every tick of the loop shows a frame.
  int shown = 0;
  const std::function<void()> tick = f.Timer4.onTimer.handler();
  f.Timer4.onTimer = nullptr;  // the bench's own handler in its place
  f.Timer4.onTimer = [&] {
    tick();
    ++shown;
  };
  double cpu = 0;
  double wall = 0;
  testsupport::PaintLog paints;
  for (auto _ : state) {
    const double c0 = bench::ProcessCpuMs();
    const double w0 = bench::WallMs();
    scene->runInRealTime(bench::Brief() ? 1000 : 10000);
    cpu += bench::ProcessCpuMs() - c0;
    wall += bench::WallMs() - w0;
  }
  f.Command18.MouseDown(1, 0, 0, 0);  // Stop
  f.Timer4.onTimer = tick;
  state.counters["cpu_percent"] = 100.0 * cpu / wall;
  state.counters["frames_shown_per_s"] = 1000.0 * shown / wall;
  state.counters["paints_per_frame"] = static_cast<double>(paints.events()) / std::max(shown, 1);
  state.counters["painted_kpixels_per_frame"] =
      static_cast<double>(paints.pixels()) / std::max(shown, 1) / 1000.0;
  if (printPaints) paints.print("painted while looping");
  state.counters["loop_delay_ms"] = static_cast<double>(app::State().settings.LoopInterval);
}
BENCHMARK(BM_LoopingCpu)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  realClock = bench::TakeFlag(argc, argv, "--real-clock");
  printPaints = bench::TakeFlag(argc, argv, "--paints");
  printMaps = bench::TakeFlag(argc, argv, "--maps");
  bench::UseOffscreenUnlessSet();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Cumulor"));
  QApplication::setQuitOnLastWindowClosed(false);
  return bench::RunOverScene(argc, argv, scene);
}
