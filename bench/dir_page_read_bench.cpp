// How long a directory page of many links takes to read, and how long the event loop stands
// still meanwhile: the browser loads the page over HTTP from loopback, then the start's parse
// chooses its images and the latest-files list is built from it, as the program does. A timer
// of the event loop ticks every millisecond throughout; the longest time between two of its
// ticks is how long the window could not paint, run its clock or take a close.
//
//   dir_page_read_bench                          bare links and radar-file links, all sizes
//   dir_page_read_bench --benchmark_filter=Bare/3000000
//
// Each run reports read_ms (from the request to the parse's end), load_ms (from the request to
// the browser's DocumentComplete) and longest_gap_ms.
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTimeZone>
#include <QTimer>

#include <algorithm>

#include "bench_main.h"
#include "dir_page_bench.h"
#include "platform/web/web_browser.h"
#include "retrieval/windows/dir_page_read.h"

namespace {

enum class Layout {
  Bare,   // "<a href=x>": links that name nothing (10 bytes a link)
  Files,  // one radar file a minute, the newest last (about 40 bytes a link)
};

QByteArray Page(Layout layout, int links) {
  QByteArray page = "<html><head><title>Index of /ridge/RadarImg/N0R/ATX</title></head><body>\n";
  page.reserve(qsizetype{links} * (layout == Layout::Bare ? 10 : 42) + 200);
  const QDateTime last(QDate(2006, 10, 15), QTime(14, 32), QTimeZone::utc());
  for (int i = 0; i < links; ++i) {
    if (layout == Layout::Bare) {
      page += "<a href=x>";
      continue;
    }
    page +=
        "<a href=ATX_" +
        last.addSecs(60LL * (i - links + 1)).toString(QStringLiteral("yyyyMMdd_HHmm")).toLatin1() +
        "_N0R.gif>x</a>\n";
  }
  page += "</body></html>\n";
  return page;
}

void ReadPage(benchmark::State& state, Layout layout) {
  const int links = static_cast<int>(state.range(0));
  const bench::ServedPage served = bench::Serve(Page(layout, links));
  double readMs = 0;
  double gapMs = 0;
  QString newest;
  for (auto _ : state) {
    platform::WebBrowser browser;
    bool loaded = false;
    browser.DocumentComplete = [&](const QString&) { loaded = true; };
    browser.NavigateError = [&](const QString&, const QString&, Long, bool&) { loaded = true; };
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout,
                     [&] { longest = std::max(longest, sinceTick.restart()); });
    QElapsedTimer took;
    took.start();
    sinceTick.start();
    tick.start(1);
    browser.Navigate(served.server->url());
    while (!loaded && took.elapsed() < 600000)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);

    state.counters["load_ms"] = static_cast<double>(took.elapsed());
    bench::StartParse parse(QDateTime(QDate(2006, 10, 15), QTime(15, 0), QTimeZone::utc()));
    const auto r = retrieval::ReadDirPage(retrieval::ParseStart, browser.Document(), parse.process,
                                          parse.settings, parse.listing(), parse.notAfter, nullptr,
                                          [] { return false; });
    readMs = static_cast<double>(took.elapsed());
    gapMs = static_cast<double>(std::max(longest, sinceTick.elapsed()));
    tick.stop();
    newest = r && r->ok() ? **r : QString();
    state.counters["listed"] = parse.listed;
  }
  state.counters["page_MB"] = served.megabytes;
  state.counters["read_ms"] = readMs;
  state.counters["longest_gap_ms"] = gapMs;
  state.SetLabel(newest.isEmpty() ? "no image" : ("newest " + newest).toStdString());
}

void Bare(benchmark::State& state) { ReadPage(state, Layout::Bare); }
void Files(benchmark::State& state) { ReadPage(state, Layout::Files); }

BENCHMARK(Bare)
    ->Apply(bench::Args<10000, 100000, 1000000, 3000000>)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Files)
    ->Apply(bench::Args<10000, 100000, 1000000>)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunWithWidgets(argc, argv); }
