// The work of one new frame of a running process against the radar server stand-in on
// loopback: the image pass of the download step (three downloads, the compose, the show in its
// tab and the record), with the loop full so that the shift of the loop is part of it. The
// timer pauses around the pass and the directory page that comes before it are not counted.
//
//   refresh_bench [--disk-busy | --disk-busy-dirty]
//                     starts build/bin/cumulor-radar-server itself; the flags write a large
//                     file beside the loop's files meanwhile (disk_load.h)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>

#include <algorithm>
#include <vector>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench_main.h"
#include "disk_load.h"
#include "measures.h"
#include "server_files.h"

#include "app/form1_controls/form1_controls.h"
#include "app/state/app_state.h"
#include "display/windows/form2.h"
#include "platform/timing/virtual_clock.h"
#include "support/loopback_clock.h"
#include "support/radar_server_process.h"
#include "platform/inet/url_download.h"
#include "retrieval/logic/path_variables.h"
#include "retrieval/windows/refresh_process.h"
#include "sets/logic/loop_record.h"
#include "sets/logic/set_files.h"
#include "shell/retrieval_seams.h"

namespace {

using BenchClock = testsupport::LoopbackClock;

int diskBusy = 0;  // chunks between the busy disk's flushes; 0: quiet

void BM_NewFrameOfAFullLoop(benchmark::State& state) {
  radar_server::ServerProcess server{bench::FrozenServerArgs()};
  if (!server.ok()) {
    state.SkipWithError("the radar server stand-in did not start");
    return;
  }
  app::ScopedAppState appState;
  QTemporaryDir dir;
  bench::BusyDisk busy(dir.path(), diskBusy);
  BenchClock clock(QDateTime(QDate(2006, 10, 15), QTime(14, 32), QTimeZone::utc()));
  platform::ScopedClock useClock(clock);
  app::AppState& st = app::State();
  retrieval::SetPathVariables(st.paths, QDir::currentPath(), dir.path(), 0);
  for (int n = 1; n <= 20; ++n) QDir().mkpath(st.paths.LoopSetPath + QString::number(n));
  st.settings.MaxStartImages = 20;

  app::Form1Controls form;
  display::Form2 form2;
  form2.Load();
  retrieval::ProcessHooks hooks;
  hooks.ComposeImageLayers = [&form2](Integer n) { return form2.ComposeImageLayers(n); };
  // The loop's record, written by the real writer after each change, as the program does.
  st.paths.CurrSetRecPath = dir.path() + QStringLiteral("/Loop Images/CurrSetRec.sis");
  qint64 recordNs = 0;
  hooks.WriteSetRecord = [&st, &recordNs] {
    QElapsedTimer t;
    t.start();
    if (!sets::WriteSetRecordFile(st.paths.CurrSetRecPath,
                                  sets::SetRecordFromLoop(st.process, st.settings, st.sets)))
      std::abort();
    recordNs += t.nsecsElapsed();
  };
  qint64 passNs = 0;
  qint64 downloadNs = 0;
  hooks.Download = [&downloadNs](const QString& url, const QString& path, qint64 most) {
    QElapsedTimer t;
    t.start();
    const Long r = platform::URLDownloadToFileA(url, path, nullptr, most);
    downloadNs += t.nsecsElapsed();
    return r;
  };
  retrieval::RefreshProcess process(shell::ProcessControlsOf(form),
                                    retrieval::ProcessStatePartsOf(st), std::move(hooks));
  process.Wire();
  // The map's browser is the map's: its loads of a start (the world file) reach the process
  // through the map's hooks, as the program wires them.
  platform::WebBrowser& map = form.WebBrowser2.browser();
  map.DocumentComplete = [&process](const QString& url) {
    process.WebBrowser2_DocumentComplete(url);
  };
  map.NavigateError = [&process](const QString& url, const QString&, Long status, bool&) {
    process.WebBrowser2_NavigateError(url, status);
  };
  form.Timer2.onTimer = [&] { process.Timer2_Timer(); };
  form.Timer1.onTimer = [&] { process.Timer1_Timer(); };
  form.Timer9.onTimer = [&] { process.Timer9_Timer(); };
  form.Timer3.onTimer = [&] {
    QElapsedTimer t;
    t.start();
    process.Timer3_Timer();
    passNs = t.nsecsElapsed();
  };
  clock.busy = [&] {
    return form.WebBrowser1.Busy() || form.WebBrowser2.Busy() || form.WebBrowser3.Busy();
  };
  // Runs the program's timers until `pred` holds; gives up at a fault (a message window that
  // no one can answer).
  const auto runUntil = [&](const std::function<bool()>& pred) {
    for (int i = 0; i < 100000 && !pred() && testsupport::FaultsCounted() == 0; ++i) {
      clock.Settle();
      if (pred()) break;
      const qint64 step = clock.msToNextTimer();
      clock.advance(step < 1 || step > 1000 ? 1000 : step);
    }
  };
  app::ProcessState& p = st.process;
  const QString base = server.base() + QStringLiteral("/");
  process.StartRefreshProcess(base, base + QStringLiteral("radar.php?rid=atx&product=N0R"),
                              QStringLiteral("N0R"), QStringLiteral("ATX"));
  runUntil([&] { return p.ProcStage == 20 && !process.Busy(); });
  if (p.ProcStage != 20) {
    state.SkipWithError("the start did not fill the loop");
    return;
  }
  std::vector<double> passes;
  std::vector<double> downloads;
  std::vector<double> records;
  for (auto _ : state) {
    const Date newest = p.TabTime[20];
    server.Get(QStringLiteral("/_control/advance?minutes=5"));
    // A real refresh comes minutes after the server listed the image; give the stand-in the
    // moment it takes to draw it, so that its drawing is not counted as the program's work.
    QThread::msleep(400);
    process.mnuRefresh_Click();
    passNs = 0;
    downloadNs = 0;
    recordNs = 0;
    runUntil([&] { return p.TabTime[20] > newest && !process.Busy(); });
    if (p.TabTime[20] <= newest || passNs == 0) {
      state.SkipWithError("the refresh brought no new frame");
      break;
    }
    state.SetIterationTime(static_cast<double>(passNs) / 1e9);
    passes.push_back(static_cast<double>(passNs) / 1e6);
    downloads.push_back(static_cast<double>(downloadNs) / 1e6);
    records.push_back(static_cast<double>(recordNs) / 1e6);
  }
  state.counters["median_ms"] = bench::Median(passes);
  state.counters["download_median_ms"] = bench::Median(downloads);
  state.counters["record_median_ms"] = bench::Median(records);
  state.counters["disk_busy_chunks_per_flush"] = busy.running() ? diskBusy : 0;
  form.StopAllTimers();
}
BENCHMARK(BM_NewFrameOfAFullLoop)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(40));

}  // namespace

int main(int argc, char** argv) {
  diskBusy = bench::TakeDiskBusyFlags(argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return bench::Run(argc, argv);
}
