// Peak memory of reading a large directory page: the browser loads it over HTTP from loopback,
// the start's parse chooses its images and the latest-files list is built from it. The page is
// served by a forked child, so that the server's copy is not counted. Each run reports the page
// size, the peak resident memory added during the load and the parse (page_MB, peak_MB) and
// their ratio, and what the loaded page keeps while it is held (kept_MB): the allocator's bytes
// in use then less those in use before, which freed memory handed back to the system does not
// lower as it lowers the resident size. Wall time is printed too but is not what this measures.
//
//   dir_page_memory_bench                       all sizes and layouts
//   dir_page_memory_bench --benchmark_filter=Row/680000
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QElapsedTimer>
#include <QTimeZone>

#include <malloc.h>

#include <cstdio>

#include "bench_main.h"
#include "dir_page_bench.h"
#include "platform/web/web_browser.h"
#include "retrieval/windows/browser_dir_page.h"

namespace {

enum class Layout {
  Row,      // one table row per file, as the stand-in writes it (about 100 bytes a file)
  Minimal,  // the shortest links that still name radar files (about 40 bytes a file)
  Bare,     // "<a href=x>" links that name nothing (10 bytes a link)
};

QByteArray Page(Layout layout, int links) {
  QByteArray page = "<html><head><title>Index of /ridge/RadarImg/N0R/ATX</title></head><body>\n";
  page.reserve(links * 110 + 200);
  page += "<table><tr><td><a href=\"/ridge/RadarImg/N0R/\">Parent Directory</a></td></tr>\n";
  // One file a minute, counted back from the last.
  const QDateTime last(QDate(2006, 10, 15), QTime(14, 32), QTimeZone::utc());
  for (int i = 0; i < links; ++i) {
    if (layout == Layout::Bare) {
      page += "<a href=x>";
      continue;
    }
    const QByteArray name =
        "ATX_" +
        last.addSecs(60LL * (i - links + 1)).toString(QStringLiteral("yyyyMMdd_HHmm")).toLatin1() +
        "_N0R.gif";
    if (layout == Layout::Minimal) {
      page += "<a href=" + name + ">x</a>\n";
    } else {
      page += "<tr><td><a href=\"" + name + "\">" + name +
              "</a></td><td align=\"right\">15-Oct-2006 14:00</td></tr>\n";
    }
  }
  page += "</table></body></html>\n";
  return page;
}

long StatusKb(const char* field) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.startsWith(field))
      return line.mid(qstrlen(field)).trimmed().split(' ').first().toLong();
  }
  return -1;
}

// Bytes the allocator has handed out and not had back, in every arena and in blocks of their
// own.
double InUseBytes() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks) + static_cast<double>(m.hblkhd);
}

void ResetPeak() {
  malloc_trim(0);
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

void ReadPage(benchmark::State& state, Layout layout) {
  const int links = static_cast<int>(state.range(0));
  const bench::ServedPage served = bench::Serve(Page(layout, links));
  const double pageMb = served.megabytes;
  long peakKb = 0;
  double keptBytes = 0;
  QString newest;
  int listed = 0;
  for (auto _ : state) {
    // What an earlier run left for deletion goes first, so that it is not taken off this one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ResetPeak();
    const long baseKb = StatusKb("VmRSS:");
    const double baseBytes = InUseBytes();
    {
      platform::WebBrowser browser;
      bool done = false;
      browser.DocumentComplete = [&](const QString&) { done = true; };
      browser.NavigateError = [&](const QString&, const QString&, Long, bool&) { done = true; };
      browser.Navigate(served.server->url());
      QElapsedTimer waited;
      waited.start();
      while (!done && waited.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
      retrieval::BrowserDirPage page(browser.Document());
      bench::StartParse parse(QDateTime::currentDateTimeUtc());
      const platform::Result<QString> r =
          retrieval::ParseDirPage(retrieval::ParseStart, page, parse.process, parse.settings,
                                  parse.listing(), parse.notAfter);
      listed = parse.listed;
      newest = r.valueOr(QString());
      keptBytes = InUseBytes() - baseBytes;
      peakKb = StatusKb("VmHWM:") - baseKb;
    }
  }
  state.counters["page_MB"] = pageMb;
  state.counters["peak_MB"] = peakKb / 1024.0;
  // The page's document is held at the time of the reading: it keeps at least a byte.
  if (keptBytes <= 0) {
    state.SkipWithError("the allocator's bytes in use fell while the page was held");
    return;
  }
  state.counters["kept_MB"] = keptBytes / 1048576.0;
  state.counters["peak_per_page"] = pageMb > 0 ? peakKb / 1024.0 / pageMb : 0;
  state.counters["listed"] = listed;
  state.SetLabel(newest.isEmpty() ? "no image" : ("newest " + newest).toStdString());
}

void Row(benchmark::State& state) { ReadPage(state, Layout::Row); }
void Minimal(benchmark::State& state) { ReadPage(state, Layout::Minimal); }
void Bare(benchmark::State& state) { ReadPage(state, Layout::Bare); }

BENCHMARK(Row)->Apply(bench::Args<100000, 530000>)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Minimal)
    ->Apply(bench::Args<100000, 1500000>)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Bare)->Apply(bench::Args<1000000, 6000000>)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunWithWidgets(argc, argv); }
