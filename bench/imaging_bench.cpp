// Compositing a loop frame and writing GIF files, on 600 x 550 layer files like the server's.
//   ComposeImageLayers/AllOn     all seven layers; radar and warnings read for every frame
//   ComposeImageLayers/NoReuse   the same, with every overlay decoded again for every frame
//   ComposeServerFrame           all seven layers from the server stand-in's files
//   SaveGIF                      a composed frame through the program's writer, to a file
//   GifWriteOursVsGiflib         the writer and giflib's encoder in turns on the same frame and
//                                colour table, both to memory, both mapping the colours; prints
//                                the ratio of their medians
// Counters: frame_bytes (the composed picture a tab keeps), retained_per_frame (heap that
// stays allocated per composed frame when twenty frames are kept), overlay_cache_bytes.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "app/state/paths.h"
#include "display/logic/compose_image_layers.h"
#include "platform/graphics/gif.h"
#include "platform/graphics/gif_color_cube.h"
#include "platform/graphics/picture_surface.h"

#include "bench_main.h"
#include "server_files.h"

#ifdef CUMULOR_HAVE_GIFLIB
#include <gif_lib.h>
#endif

namespace {

using display::LayerCompositor;
using display::LayerInputs;
using display::LayerSurfaces;
using platform::PictureSurface;

QImage Blank(QColor color) {
  QImage image(600, 550, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

// Lines in one colour over a plain ground, as the overlays are drawn.
QImage Lines(QColor ground, QColor ink, int count, unsigned seed, int width = 1) {
  QImage image = Blank(ground);
  QPainter p(&image);
  p.setPen(QPen(ink, width));
  std::mt19937 rng(seed);
  for (int i = 0; i < count; ++i) {
    QPointF a(rng() % 600, rng() % 550);
    for (int k = 0; k < 12; ++k) {
      const QPointF b =
          a + QPointF(static_cast<int>(rng() % 61) - 30, static_cast<int>(rng() % 61) - 30);
      p.drawLine(a, b);
      a = b;
    }
  }
  return image;
}

// Echo blobs in the radar's colour steps over white.
QImage Radar(unsigned seed) {
  QImage image = Blank(Qt::white);
  QPainter p(&image);
  p.setPen(Qt::NoPen);
  std::mt19937 rng(seed);
  const QColor steps[] = {QColor(0, 255, 0),   QColor(0, 192, 0),   QColor(0, 128, 0),
                          QColor(255, 255, 0), QColor(255, 192, 0), QColor(255, 0, 0)};
  for (int i = 0; i < 40; ++i) {
    const QPointF c(rng() % 600, rng() % 550);
    for (int s = 0; s < 6; ++s) {
      p.setBrush(steps[s]);
      const double r = (6 - s) * (4 + rng() % 6);
      p.drawEllipse(c, r, r * 0.7);
    }
  }
  return image;
}

struct Fixture {
  Fixture() {
    QDir root(dir.path());
    root.mkpath("Loop Images/Set1");
    root.mkpath("OpCities");
    QImage topo = Blank(QColor(160, 140, 100));
    {
      QPainter p(&topo);
      std::mt19937 rng(9);
      for (int i = 0; i < 400; ++i) {
        p.fillRect(rng() % 600, rng() % 550, 40, 30,
                   QColor(100 + rng() % 100, 90 + rng() % 100, 60 + rng() % 80));
      }
    }
    topo.save(dir.filePath("Loop Images/file0.jpg"), "JPEG", 80);
    Save("Loop Images/file1.gif", Lines(Qt::white, QColor(0, 0, 255), 60, 1));
    Save("Loop Images/file2.gif", Lines(Qt::white, QColor(128, 128, 128), 200, 2));
    Save("Loop Images/file3.gif", Lines(Qt::white, QColor(255, 0, 0), 40, 3, 2));
    Save("Loop Images/file4.gif", Lines(Qt::black, QColor(255, 255, 255), 80, 4));
    Save("OpCities/zOpCityN0RATX.gif", Lines(Qt::black, QColor(255, 255, 0), 10, 5));
    Save("Loop Images/Set1/file5.gif", Radar(6));
    Save("Loop Images/Set1/file6.gif", Lines(Qt::white, QColor(255, 0, 255), 8, 7, 3));
    inputs.LayerOn = {1, 1, 1, 1, 1, 1, 1};
    inputs.paths.UserAppDir = dir.path();
    inputs.paths.LoopSetPath = dir.path() + "/Loop Images/Set";
    inputs.SiteId = "ATX";
    inputs.ProductCode = "N0R";
  }
  void Save(const char* name, const QImage& image) {
    platform::GIF writer;
    if (!writer.SaveGIF(image, dir.filePath(name), false, 0)) std::abort();
  }
  QTemporaryDir dir;
  LayerInputs inputs;
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

struct Surfaces {
  PictureSurface p1{600, 550, 0xFFFFFF}, p2{600, 550, 0}, p3{600, 550, 0};
  LayerSurfaces refs{p1, p2, p3};
};

void BM_ComposeImageLayers(benchmark::State& state, bool reuse) {
  Fixture& f = TheFixture();
  Surfaces s;
  LayerCompositor compositor;
  if (!compositor.ComposeImageLayers(1, f.inputs, s.refs)) {
    state.SkipWithError("a layer file did not decode");
    return;
  }
  for (auto _ : state) {
    if (!reuse) compositor.cache().Clear();
    auto frame = compositor.ComposeImageLayers(1, f.inputs, s.refs);
    benchmark::DoNotOptimize(frame);
    benchmark::DoNotOptimize(s.p2.image().constBits());
  }
  state.counters["frame_bytes"] = static_cast<double>(s.p2.image().sizeInBytes());
  state.counters["overlay_cache_bytes"] = static_cast<double>(compositor.cache().bytes());
  // Heap that stays in use per frame when the caller keeps twenty composed frames.
  std::vector<QImage> kept;
  const std::size_t before = mallinfo2().uordblks;
  for (int n = 0; n < 20; ++n) {
    kept.push_back(compositor.ComposeImageLayers(1, f.inputs, s.refs).valueOr(QImage()).copy());
  }
  const std::size_t after = mallinfo2().uordblks;
  state.counters["retained_per_frame"] = static_cast<double>(after - before) / 20.0;
}
BENCHMARK_CAPTURE(BM_ComposeImageLayers, AllOn, true)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(bench::Repetitions(5));
BENCHMARK_CAPTURE(BM_ComposeImageLayers, NoReuse, false)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(bench::Repetitions(5));

// All seven layers from the server stand-in's files of one site (a JPEG topography, the four
// GIF overlays, a radar and a warnings picture), the overlays reused as between frames.
void BM_ComposeServerFrame(benchmark::State& state) {
  radar_server::ServerProcess server{bench::FrozenServerArgs()};
  if (!server.ok()) {
    state.SkipWithError("the server stand-in did not start");
    return;
  }
  QTemporaryDir dir;
  app::Paths paths;
  paths.UserAppDir = dir.path();
  paths.LoopSetPath = dir.path() + "/Loop Images/Set";
  const QString why = bench::FetchServerStore(server, paths, "ATX", "N0R", 1);
  if (!why.isEmpty()) {
    state.SkipWithError(why.toStdString().c_str());
    return;
  }
  LayerInputs inputs;
  inputs.LayerOn = {1, 1, 1, 1, 1, 1, 1};
  inputs.paths.UserAppDir = paths.UserAppDir;
  inputs.paths.LoopSetPath = paths.LoopSetPath;
  inputs.SiteId = "ATX";
  inputs.ProductCode = "N0R";
  Surfaces s;
  LayerCompositor compositor;
  if (!compositor.ComposeImageLayers(1, inputs, s.refs)) {
    state.SkipWithError("a layer file did not decode");
    return;
  }
  for (auto _ : state) {
    auto frame = compositor.ComposeImageLayers(1, inputs, s.refs);
    benchmark::DoNotOptimize(frame);
    benchmark::DoNotOptimize(s.p2.image().constBits());
  }
  state.counters["overlay_cache_bytes"] = static_cast<double>(compositor.cache().bytes());
}
BENCHMARK(BM_ComposeServerFrame)->Unit(benchmark::kMillisecond)->Repetitions(bench::Repetitions(5));

QImage ComposedFrame() {
  Surfaces s;
  LayerCompositor compositor;
  return compositor.ComposeImageLayers(1, TheFixture().inputs, s.refs).valueOr(QImage()).copy();
}

void BM_SaveGIF(benchmark::State& state) {
  const QImage frame = ComposedFrame();
  const QString path = TheFixture().dir.filePath("frame-ours.gif");
  for (auto _ : state) {
    platform::GIF writer;
    if (!writer.SaveGIF(frame, path, true, 0)) state.SkipWithError("SaveGIF failed");
  }
  state.counters["file_bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_SaveGIF)->Unit(benchmark::kMillisecond)->Repetitions(bench::Repetitions(5));

#ifdef CUMULOR_HAVE_GIFLIB
// giflib's encoder on the same frame with the same colour table, to memory, the colour mapping
// onto the cube (the same per-row mapping the writer uses) inside its timing.
int AppendToBuffer(GifFileType* gif, const GifByteType* bytes, int count) {
  static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), count);
  return count;
}

QByteArray GiflibEncode(const QImage& frame, ColorMapObject* map) {
  QByteArray out;
  out.reserve(frame.width() * frame.height());
  int error = 0;
  GifFileType* gif = EGifOpen(&out, AppendToBuffer, &error);
  bool ok = gif && EGifPutScreenDesc(gif, frame.width(), frame.height(), 8, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, frame.width(), frame.height(), false, nullptr) == GIF_OK;
  std::vector<GifPixelType> row(static_cast<std::size_t>(frame.width()));
  for (int y = 0; ok && y < frame.height(); ++y) {
    platform::CubeIndexRow(reinterpret_cast<const QRgb*>(frame.constScanLine(y)), frame.width(),
                           row.data());
    ok = EGifPutLine(gif, row.data(), frame.width()) == GIF_OK;
  }
  if (gif && EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  return ok ? out : QByteArray();
}

// The writer against giflib, taken in turns so that both see the same machine: the same
// composed frame, the same 256-entry cube table, both to memory, both mapping the colours.
// Counters: the medians of each and their ratio (ours / giflib; below 1 is faster).
void BM_GifWriteOursVsGiflib(benchmark::State& state) {
  const QImage frame = ComposedFrame();
  std::vector<GifColorType> colors(256);
  const auto& table = platform::CubeColorTable();
  for (int i = 0; i < 256; ++i)
    colors[static_cast<std::size_t>(i)] = {table[3 * i], table[3 * i + 1], table[3 * i + 2]};
  ColorMapObject* map = GifMakeMapObject(256, colors.data());
  std::vector<double> ours;
  std::vector<double> theirs;
  qsizetype oursBytes = 0;
  qsizetype theirBytes = 0;
  for (auto _ : state) {
    for (int round = 0; round < 10; ++round) {
      QElapsedTimer t;
      t.start();
      platform::GIF writer;
      const QByteArray a = writer.Encode(frame, false, 0);
      ours.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
      t.restart();
      const QByteArray b = GiflibEncode(frame, map);
      theirs.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
      if (a.isEmpty() || b.isEmpty()) state.SkipWithError("an encoder failed");
      oursBytes = a.size();
      theirBytes = b.size();
    }
  }
  GifFreeMapObject(map);
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  const double ratio = median(ours) / median(theirs);
  state.counters["ours_ms"] = median(ours);
  state.counters["giflib_ms"] = median(theirs);
  state.counters["ratio"] = ratio;
  state.counters["ours_bytes"] = static_cast<double>(oursBytes);
  state.counters["giflib_bytes"] = static_cast<double>(theirBytes);
  std::printf("GIF write of a %dx%d frame, ours / giflib: %.3f (%.3f ms / %.3f ms)\n",
              frame.width(), frame.height(), ratio, median(ours), median(theirs));
}
BENCHMARK(BM_GifWriteOursVsGiflib)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(20));
#endif

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return bench::Run(argc, argv);
}
