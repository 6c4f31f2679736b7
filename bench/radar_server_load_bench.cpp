// The radar server stand-in under parallel clients, over plain loopback sockets. Each load
// client does what the program does for a site: it reads a directory page of its own and then
// fetches the listed pictures, newest first, one after another; then the next site. Beside
// them a normal client, from an address of its own, asks every quarter second for another
// site's page and its newest picture. Reported: answers a second over all clients, and how
// long the normal client waited (median and worst). Apart from them, the answers a second of
// one client alone on a kept connection.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_main.h"
#include "support/radar_server_process.h"

namespace {

using radar_server::GetRequest;
using radar_server::HttpAnswer;
using radar_server::LoopbackSocket;
using radar_server::PictureLinks;

// A brief run (bench_main.h) takes a second with one client.
const int kSecondsUnderLoad = bench::Brief() ? 1 : 15;
constexpr int kAnswerLimitMs = 60000;

// One load client: sites `first`, `first + step`, ... until `stop`.
void LoadClient(quint16 port, const std::vector<QByteArray>& pages, size_t first, size_t step,
                const std::atomic<bool>& stop, std::atomic<long>& answers) {
  const QByteArray from = "127.0.1." + QByteArray::number(1 + first / 4);
  for (size_t page = first; !stop && page < pages.size(); page += step) {
    LoopbackSocket client(port, from.constData());
    if (!client.Send(GetRequest(pages[page]))) return;
    const HttpAnswer listing = client.ReadAnswer(kAnswerLimitMs);
    if (listing.status != 200) return;
    ++answers;
    std::vector<QByteArray> files = PictureLinks(listing.body);
    while (!stop && !files.empty()) {
      if (!client.Send(GetRequest(files.back()))) return;
      files.pop_back();
      if (client.ReadAnswer(kAnswerLimitMs).status != 200) return;
      ++answers;
    }
  }
}

// Milliseconds for a page and its newest picture; -1 when they did not come.
double PageAndNewestPictureMs(quint16 port, const QByteArray& page) {
  QElapsedTimer timer;
  timer.start();
  LoopbackSocket client(port);
  if (!client.Send(GetRequest(page))) return -1;
  const std::vector<QByteArray> files = PictureLinks(client.ReadAnswer(kAnswerLimitMs).body);
  if (files.empty() || !client.Send(GetRequest(files.back()))) return -1;
  if (client.ReadAnswer(kAnswerLimitMs).status != 200) return -1;
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void BM_ParallelClients(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  radar_server::ServerProcess server(radar_server::kFixedClock);
  if (!server.ok()) {
    state.SkipWithError("the radar server stand-in did not start");
    return;
  }
  const std::vector<QByteArray> pages =
      radar_server::SitePages(server.port(), {"N0R", "N0V", "N0S", "NCR", "N0Z", "NTP", "N1P"});
  // The normal client reads the sites of the last product, which the load clients reach last.
  const size_t normalFirst = pages.size() - pages.size() / 7;
  for (auto _ : state) {
    std::atomic<bool> stop = false;
    std::atomic<long> answers = 0;
    std::vector<std::thread> load;
    for (int i = 0; i < clients; ++i)
      load.emplace_back(LoadClient, server.port(), std::cref(pages), static_cast<size_t>(i),
                        static_cast<size_t>(clients), std::cref(stop), std::ref(answers));
    std::vector<double> waits;
    int unanswered = 0;
    QElapsedTimer run;
    run.start();
    for (size_t page = normalFirst; run.elapsed() < kSecondsUnderLoad * 1000; ++page) {
      const double ms = PageAndNewestPictureMs(server.port(), pages[page % pages.size()]);
      if (ms < 0)
        ++unanswered;
      else
        waits.push_back(ms);
      QThread::msleep(250);
    }
    const double seconds = static_cast<double>(run.elapsed()) / 1000;
    const long answered = answers;
    stop = true;
    for (std::thread& client : load) client.join();
    state.SetIterationTime(seconds);
    std::sort(waits.begin(), waits.end());
    state.counters["answers_per_s"] = static_cast<double>(answered) / seconds;
    state.counters["normal_median_ms"] = waits.empty() ? -1 : waits[waits.size() / 2];
    state.counters["normal_worst_ms"] = waits.empty() ? -1 : waits.back();
    state.counters["normal_unanswered"] = unanswered;
  }
}
BENCHMARK(BM_ParallelClients)
    ->Apply(bench::Args<1, 50, 200>)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// One client on one kept connection asking for the top page (1.1 kB) again and again, each
// request sent once the answer before it came: what the server's way from a request to its
// answer costs.
void BM_OneKeepAliveClient(benchmark::State& state) {
  radar_server::ServerProcess server(radar_server::kFixedClock);
  if (!server.ok()) {
    state.SkipWithError("the radar server stand-in did not start");
    return;
  }
  const QByteArray request = GetRequest("/ridge/");
  for (auto _ : state) {
    LoopbackSocket client(server.port());
    long answered = 0;
    QElapsedTimer run;
    run.start();
    while (run.elapsed() < (bench::Brief() ? 200 : 3000)) {
      if (!client.Send(request) || client.ReadAnswer(kAnswerLimitMs).status != 200) {
        state.SkipWithError("an answer did not come");
        return;
      }
      ++answered;
    }
    const double seconds = static_cast<double>(run.nsecsElapsed()) / 1e9;
    state.SetIterationTime(seconds);
    state.counters["answers_per_s"] = static_cast<double>(answered) / seconds;
  }
}
BENCHMARK(BM_OneKeepAliveClient)
    ->Iterations(1)
    ->Repetitions(bench::Repetitions(3))
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return bench::Run(argc, argv);
}
