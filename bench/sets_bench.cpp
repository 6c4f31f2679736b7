// Saving and opening an image set of twenty frames, with files as the server sends them (GIF
// layers of 600 x 550, a JPEG topography).
//   sets_bench [--disk-busy | --disk-busy-dirty]
//                 open: copy the set back into the working store, compose the 20 frames and
//                 show the first; save: write the 20 frames as a set over the same set, or as a
//                 new set each time.
//                 The flags write a large file beside the sets meanwhile (disk_load.h).
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_main.h"
#include "disk_load.h"
#include "measures.h"

#include "app/form1_controls/form1_controls.h"
#include "app/state/app_state.h"
#include "display/windows/form2.h"
#include "platform/graphics/gif.h"
#include "retrieval/logic/site_table.h"
#include "sets/logic/loop_record.h"
#include "sets/logic/set_open.h"
#include "sets/logic/set_recovery.h"
#include "sets/logic/set_save.h"
#include "sets/windows/work_removal.h"

namespace {

QImage Radar(int n) {
  QImage image(600, 550, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  const QColor bands[] = {QColor(0x02, 0xFD, 0x02), QColor(0xFD, 0xF8, 0x02),
                          QColor(0xFD, 0x00, 0x00)};
  for (int b = 0; b < 3; ++b) {
    p.setBrush(bands[b]);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(150 + 14 * n + 5 * b, 300 - 6 * n), 100 - 30 * b, 70 - 20 * b);
  }
  return image;
}

void Gif(const QImage& image, const QString& path) {
  platform::GIF gif;
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(gif.Encode(image, true, 0));
}

struct Scene {
  app::ScopedAppState scoped;
  app::AppState& st = scoped.state();
  QTemporaryDir dir;
  QString store, root;
  app::Form1Controls form;
  display::Form2 form2;

  Scene() {
    st.paths.UserAppDir = dir.path();
    store = dir.path() + "/Loop Images";
    root = dir.path() + "/Saved Image Sets";
    st.paths.LoopSetPath = store + "/Set";
    st.paths.CurrSetRecPath = store + "/CurrSetRec.sis";
    QDir().mkpath(root);
    QImage topo(600, 550, QImage::Format_RGB32);
    topo.fill(QColor(0x50, 0x70, 0x40));
    QDir().mkpath(store);
    topo.save(store + "/file0.jpg", "JPG");
    for (int k = 1; k <= 4; ++k) {
      QImage lines(600, 550, QImage::Format_RGB32);
      lines.fill(Qt::black);
      QPainter p(&lines);
      p.setPen(QColor(0x90, 0x90, 0x90 + 20 * k));
      for (int i = 0; i < 40; ++i) p.drawLine(0, 13 * i + k, 600, 7 * i);
      Gif(lines, store + QStringLiteral("/file%1.gif").arg(k));
    }
    st.process.SiteUrl = "http://h/?product=N0R&site=ABC";
    st.process.SiteId = "ABC";
    st.process.ProductCode = "N0R";
    for (int n = 1; n <= 20; ++n) {
      const QString frame = store + "/Set" + QString::number(n);
      QDir().mkpath(frame);
      Gif(Radar(n), frame + "/file5.gif");
      Gif(QImage(600, 550, QImage::Format_RGB32), frame + "/file6.gif");
      Gif(Radar(n).mirrored(), frame + "/file7.gif");
      st.process.TabUsed[n] = 1;
      st.process.TabTime[n] = 45000 + n / 24.0;
    }
    st.process.ProcStage = 20;
    form2.Load();
  }

  sets::SaveContent Content() {
    sets::SaveContent c;
    c.storeDir = store;
    c.journalDir = QFileInfo(store).path();
    const sets::SetRecord r = sets::SetRecordFromLoop(st.process, st.settings, st.sets);
    c.record = sets::EncodeSetRecord(r);
    c.tabUsed = r.TabUsed;
    return c;
  }
  sets::SavePlace Place() {
    sets::SavePlace p;
    p.parent = root;
    p.name = "Bench";
    p.recordFile = "Bench.sis";
    return p;
  }
};

Scene* scene = nullptr;

// The real disk, with the time its flushes and its removals take and how often each ran: every
// call the code makes for them (by path or in an open folder) is timed. A call made inside
// another timed call counts in the outer one only.
struct TimedDisk : sets::DiskFileSystem {
  struct Step {
    double ms = 0;
    int calls = 0;
    int folderCalls = 0;  // of which removals of a folder
  };
  Step flushes;
  Step removals;

  template <class F>
  auto Timed(Step& step, F f, bool folder = false) {
    ++step.calls;
    if (folder) ++step.folderCalls;
    if (depth_ > 0) return f();
    ++depth_;
    const auto t0 = std::chrono::steady_clock::now();
    auto r = f();
    step.ms +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    --depth_;
    return r;
  }
  platform::Result<> flush(const QString& dir) override {
    return Timed(flushes, [&] { return DiskFileSystem::flush(dir); });
  }
  platform::Result<> flushFile(const QString& path) override {
    return Timed(flushes, [&] { return DiskFileSystem::flushFile(path); });
  }
  platform::Result<> removeFile(const QString& path) override {
    return Timed(removals, [&] { return DiskFileSystem::removeFile(path); });
  }
  platform::Result<> removeDir(const QString& path) override {
    return Timed(
        removals, [&] { return DiskFileSystem::removeDir(path); }, true);
  }
  platform::Result<> removeIn(const sets::OpenFolder& in, const QString& name) override {
    return Timed(removals, [&] { return DiskFileSystem::removeIn(in, name); });
  }
  platform::Result<> removeDirIn(const sets::OpenFolder& in, const QString& name) override {
    return Timed(
        removals, [&] { return DiskFileSystem::removeDirIn(in, name); }, true);
  }

 private:
  int depth_ = 0;
};
TimedDisk disk;
int diskBusy = 0;  // chunks between the busy disk's flushes; 0: quiet

// The removal of the work folders that the change leaves for a moment later (the old copy, the
// earlier loop), outside the change's time: its own time in ms.
TimedDisk::Step RemoveWorkAfter() {
  const TimedDisk::Step before = disk.removals;
  sets::RemoveFinishedWork(disk, QFileInfo(scene->store).path(), scene->store, scene->root);
  return {disk.removals.ms - before.ms, disk.removals.calls - before.calls,
          disk.removals.folderCalls - before.folderCalls};
}

// A figure of a timed step is reported only when the calls it is made of ran: a time of 0 from
// a step never called reads normal while measuring nothing, so the run fails instead.
void Report(benchmark::State& state, const char* name, const std::vector<double>& ms, int calls,
            const char* what = "the step timed") {
  if (calls == 0) {
    state.SkipWithError((std::string(name) + ": " + what + " was never called").c_str());
    return;
  }
  state.counters[name] = bench::Median(ms);
}

// The removal of work folders a moment after a change: its files and its folders are removed.
void ReportRemoval(benchmark::State& state, const char* name, const std::vector<double>& ms,
                   const TimedDisk::Step& calls) {
  Report(state, name, ms, calls.calls - calls.folderCalls, "the removal of a file");
  Report(state, name, ms, calls.folderCalls, "the removal of a folder");
}

// The busy disk of --disk-busy, given a moment to get going.
std::unique_ptr<bench::BusyDisk> BusyDiskIfAsked() {
  if (!diskBusy) return nullptr;
  auto busy = std::make_unique<bench::BusyDisk>(scene->dir.path(), diskBusy);
  QThread::msleep(500);
  return busy;
}

// Saves over the same set (whose old copy goes a moment after each save), or under a new name
// each time (which leaves nothing to remove).
void Saving(benchmark::State& state, bool overTheSame) {
  const auto busy = BusyDiskIfAsked();
  std::vector<double> ms;
  std::vector<double> flushMs;
  std::vector<double> laterMs;
  int flushCalls = 0;
  TimedDisk::Step laterCalls;
  int round = 0;
  for (auto _ : state) {
    sets::SavePlace place = scene->Place();
    if (!overTheSame) {
      place.name = QStringLiteral("New%1").arg(++round);
      place.recordFile = place.name + ".sis";
    }
    disk.flushes = disk.removals = {};
    const auto t0 = std::chrono::steady_clock::now();
    const auto saved = sets::SaveSet(disk, place, scene->Content());
    const auto t1 = std::chrono::steady_clock::now();
    if (!saved) state.SkipWithError(saved.error().toStdString().c_str());
    const double d = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(d);
    ms.push_back(d * 1000);
    flushMs.push_back(disk.flushes.ms);
    flushCalls += disk.flushes.calls;
    const TimedDisk::Step later = RemoveWorkAfter();
    laterMs.push_back(later.ms);
    laterCalls.calls += later.calls;
    laterCalls.folderCalls += later.folderCalls;
  }
  for (int n = 1; n <= round; ++n)
    (void)sets::RemoveTree(disk, scene->root + QStringLiteral("/New%1").arg(n));
  state.counters["median_ms"] = bench::Median(ms);
  // The flush of the set's files within the median save. The save removes no old copy itself.
  Report(state, "flush_median_ms", flushMs, flushCalls);
  // The removal of the old copy a moment after the save.
  if (overTheSame) ReportRemoval(state, "later_removal_median_ms", laterMs, laterCalls);
  state.counters["disk_busy_chunks_per_flush"] = busy ? diskBusy : 0;
}

void BM_SaveTwentyFrames(benchmark::State& state) { Saving(state, true); }
void BM_SaveTwentyFramesAsANewSet(benchmark::State& state) { Saving(state, false); }

void BM_OpenTwentyFrames(benchmark::State& state) {
  if (!sets::SaveSet(disk, scene->Place(), scene->Content())) state.SkipWithError("no set");
  RemoveWorkAfter();
  const auto busy = BusyDiskIfAsked();
  std::vector<double> ms;
  std::vector<double> filesMs;
  std::vector<double> laterMs;
  TimedDisk::Step laterCalls;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const auto opened = sets::OpenSet(
        disk, scene->root + "/Bench/Bench.sis", scene->store, QFileInfo(scene->store).path(),
        [](const QString& id) { return retrieval::FindRadarSite(id) != nullptr; });
    if (!opened) state.SkipWithError(opened.error().toStdString().c_str());
    filesMs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    for (int n = 1; n <= 20; ++n) {
      const auto frame = scene->form2.ComposeImageLayers(static_cast<Integer>(n));
      if (!frame) state.SkipWithError("compose");
      scene->form.Image1(n).setPicture(frame.valueOr(QImage()));
    }
    scene->form.TabStrip1.setSelectedIndex(1);
    QApplication::processEvents();
    const auto t1 = std::chrono::steady_clock::now();
    const double d = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(d);
    ms.push_back(d * 1000);
    const TimedDisk::Step later = RemoveWorkAfter();
    laterMs.push_back(later.ms);
    laterCalls.calls += later.calls;
    laterCalls.folderCalls += later.folderCalls;
  }
  state.counters["median_ms"] = bench::Median(ms);
  // The removal of the earlier loop's files a moment after the open.
  ReportRemoval(state, "later_removal_median_ms", laterMs, laterCalls);
  // The set's files into the store (the open removes nothing itself); the rest is composing and
  // showing the frames.
  state.counters["files_median_ms"] = bench::Median(filesMs);
  state.counters["disk_busy_chunks_per_flush"] = busy ? diskBusy : 0;
}

// A moment after each save over the same set, its old copy goes: the time the window thread is
// held by that. Before, the removal itself ran there; now the window thread hands the save's
// clean-up journal to the removal's thread, which is waited for outside the time measured. The
// old copies are alike in both, and the real disk removes them.
void CleaningUp(benchmark::State& state, bool handedOver) {
  const auto busy = BusyDiskIfAsked();
  sets::DiskFileSystem plain;
  sets::WorkRemoval removal;
  const QString journals = QFileInfo(scene->store).path();
  const sets::ChangePlaces places{journals, scene->store, scene->root};
  // The set, so that every save below has an old copy.
  if (!sets::SaveSet(plain, scene->Place(), scene->Content())) state.SkipWithError("no set");
  RemoveWorkAfter();
  std::vector<double> ms;
  std::vector<double> removalMs;
  for (auto _ : state) {
    const QStringList before = sets::JournalFiles(plain, journals, sets::JournalStage::CleanUp);
    if (!sets::SaveSet(plain, scene->Place(), scene->Content())) state.SkipWithError("save");
    QStringList own;
    for (const QString& journal : sets::JournalFiles(plain, journals, sets::JournalStage::CleanUp))
      if (!before.contains(journal)) own << journal;
    const auto t0 = std::chrono::steady_clock::now();
    if (handedOver) {
      removal.Remove(plain, places, own);
    } else {
      sets::RemoveWorkOf(plain, places, own);
    }
    const auto t1 = std::chrono::steady_clock::now();
    removal.Wait();
    const auto t2 = std::chrono::steady_clock::now();
    const double d = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(d);
    ms.push_back(d * 1000);
    removalMs.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
    if (QFileInfo(scene->root + "/.Bench.old").exists()) state.SkipWithError("old copy left");
  }
  // The window thread's time, and the whole removal's (on whichever thread it ran).
  state.counters["window_thread_median_ms"] = bench::Median(ms);
  state.counters["window_thread_max_ms"] = *std::max_element(ms.begin(), ms.end());
  state.counters["removal_median_ms"] = bench::Median(removalMs);
  state.counters["disk_busy_chunks_per_flush"] = busy ? diskBusy : 0;
}

void BM_OldCopyRemovedOnTheWindowThread(benchmark::State& state) { CleaningUp(state, false); }
void BM_OldCopyHandedToTheRemovalThread(benchmark::State& state) { CleaningUp(state, true); }

BENCHMARK(BM_OldCopyRemovedOnTheWindowThread)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(30));
BENCHMARK(BM_OldCopyHandedToTheRemovalThread)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(30));
BENCHMARK(BM_SaveTwentyFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(30));
BENCHMARK(BM_SaveTwentyFramesAsANewSet)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(30));
BENCHMARK(BM_OpenTwentyFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(30));

}  // namespace

// Lays out a user data folder with a loop of 20 frames in the working store and a few saved
// sets (one damaged), for looking at the program: XDG_DATA_HOME=DIR cumulor.
int MakeSets(const QString& dataHome) {
  Scene s;
  const QString user = dataHome + "/Cumulor";
  QDir().mkpath(user + "/Saved Image Sets");
  s.st.paths.CurrSetRecPath = s.store + "/CurrSetRec.sis";
  const char* names[] = {"Evening Storm", "Hail Line 2", "Squall", "Tornado Watch 10"};
  const int counts[] = {20, 9, 12, 3};
  for (int k = 0; k < 4; ++k) {
    for (int n = 1; n <= 20; ++n) {
      s.st.process.TabUsed[n] = n <= counts[k] ? 1 : 0;
      s.st.process.TabTime[n] = 45000 + k * 3 + n / 24.0;
    }
    s.st.process.ProcStage = static_cast<Integer>(counts[k]);
    sets::SavePlace p;
    p.parent = user + "/Saved Image Sets";
    p.name = names[k];
    p.recordFile = p.name + ".sis";
    if (!sets::SaveSet(disk, p, s.Content())) return 1;
  }
  QDir().mkpath(user + "/Saved Image Sets/Broken");
  QFile f(user + "/Saved Image Sets/Broken/Broken.sis");
  f.open(QIODevice::WriteOnly);
  f.write(QByteArray(300, 0));
  f.close();
  // The working store: the 20-frame loop with its record.
  for (int n = 1; n <= 20; ++n) {
    s.st.process.TabUsed[n] = 1;
    s.st.process.TabTime[n] = 45000 + n / 24.0;
  }
  s.st.process.ProcStage = 20;
  const QString store = user + "/Loop Images";
  QDir().mkpath(store);
  for (const QString& name : QDir(s.store).entryList(QDir::Files))
    QFile::copy(s.store + "/" + name, store + "/" + name);
  for (int n = 1; n <= 20; ++n) {
    const QString sub = "/Set" + QString::number(n);
    QDir().mkpath(store + sub);
    for (const QString& name : QDir(s.store + sub).entryList(QDir::Files))
      QFile::copy(s.store + sub + "/" + name, store + sub + "/" + name);
  }
  QFile rec(store + "/CurrSetRec.sis");
  rec.open(QIODevice::WriteOnly);
  rec.write(s.Content().record);
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 3 && QByteArray(argv[1]) == "--make-sets") {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return MakeSets(QString::fromLocal8Bit(argv[2]));
  }
  diskBusy = bench::TakeDiskBusyFlags(argc, argv);
  bench::UseOffscreenUnlessSet();
  QApplication app(argc, argv);
  return bench::RunOverScene(argc, argv, scene);
}
