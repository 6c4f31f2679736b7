// The real program closed by the window manager early in its start while every core is busy:
// one start for each moment from the main window's first show to two seconds after, 50 ms
// apart. Each one ends soon after its close, with its settings written; none needs a second.
// The close goes over the test's own connection, which stays open: a sender that disconnects
// right after sending (no round trip first) loses the request now and then on a loaded X server
// before the program's connection ever reads it.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/logic/settings_file.h"
#include "real-program/busy_cores.h"
#include "support/checked_child.h"
#include "support/radar_server_process.h"
#include "support/temp_dir.h"
#include "support/x_desktop.h"

namespace realprogram {
namespace {

constexpr int kStepMs = 50;
constexpr int kLastMomentMs = 2000;
// The moments are dealt out to this many cases, whose starts run side by side.
constexpr int kGroups = 6;
constexpr int kEndBoundMs = 5000;
// How long a start under this load may take to show its window.
constexpr int kShowBoundMs = 40000;

struct Start {
  int momentMs = 0;
  testsupport::TempDir dir;
  // Tied to the test; its end is checked when the start goes (status 0, no sanitizer report).
  testsupport::CheckedChild program{QStringLiteral("the program")};
  quint32 window = 0;
  qint64 shownAt = -1;
  qint64 askedAt = -1;
  qint64 endedAt = -1;
  QString userDir() const { return dir.file(QStringLiteral("data/Cumulor")); }
};

void Launch(Start& s) {
  const QString run = s.dir.file(QStringLiteral("run"));
  QDir().mkpath(run);
  QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_DATA_HOME"), s.dir.file(QStringLiteral("data")));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  s.program.start(radar_server::ProgramBinary(), {}, env);
}

class EarlyClose : public ::testing::TestWithParam<int> {};

TEST_P(EarlyClose, EveryStartEndsSoonAfterOneCloseBesideBusyCores) {
  const int group = GetParam();
  testsupport::XDesktop x;
  ASSERT_TRUE(x.ok()) << "no X server in $DISPLAY";
  radar_server::ServerProcess server({QStringLiteral("--port"), QStringLiteral("8088"),
                                      QStringLiteral("--start-time"),
                                      QStringLiteral("2006-10-15T14:32:00Z"),
                                      QStringLiteral("--clock-speed"), QStringLiteral("0")});
  ASSERT_TRUE(server.ok()) << server.startError().toStdString();

  std::vector<std::unique_ptr<Start>> starts;
  for (int m = group * kStepMs; m <= kLastMomentMs; m += kGroups * kStepMs) {
    starts.push_back(std::make_unique<Start>());
    starts.back()->momentMs = m;
  }
  const BusyCores load(4, kShowBoundMs + kLastMomentMs + kEndBoundMs + 10000);
  for (auto& s : starts) Launch(*s);

  QElapsedTimer clock;
  clock.start();
  bool running = true;
  while (running && clock.elapsed() < kShowBoundMs + kLastMomentMs + kEndBoundMs) {
    running = false;
    std::vector<testsupport::TopWindow> windows;
    bool listed = false;
    for (auto& s : starts) {
      if (s->endedAt >= 0) continue;
      QProcess& program = s->program.process();
      if (program.state() == QProcess::NotRunning || program.waitForFinished(1)) {
        s->endedAt = clock.elapsed();
        continue;
      }
      if (s->askedAt >= 0 && clock.elapsed() - s->askedAt > kEndBoundMs) continue;
      running = true;
      const qint64 now = clock.elapsed();
      if (!s->window) {
        if (!listed) windows = x.windows(), listed = true;
        for (const auto& w : windows) {
          if (w.pid != s->program.pid()) continue;
          s->window = w.id;
          s->shownAt = now;
          // Read before the window showed: what is there afterwards, the close wrote.
          QFile::remove(s->userDir() + QStringLiteral("/Cumulor.ini"));
        }
      } else if (s->askedAt < 0 && now >= s->shownAt + s->momentMs) {
        testsupport::TopWindow w;
        w.id = s->window;
        x.askToClose(w);
        s->askedAt = now;
      }
    }
    QThread::msleep(5);
  }

  for (auto& s : starts) {
    const std::string at = "close " + std::to_string(s->momentMs) + " ms after the first show";
    EXPECT_GE(s->shownAt, 0) << at << ": no main window";
    if (s->shownAt < 0) continue;
    EXPECT_GE(s->askedAt, 0) << at << ": not asked";
    const bool ended = s->endedAt >= 0 && s->endedAt - s->askedAt <= kEndBoundMs;
    EXPECT_TRUE(ended) << at << ": still running " << kEndBoundMs << " ms after the close (pid "
                       << s->program.pid() << ")";
    if (!ended) {
      if (qEnvironmentVariableIsSet("CUMULOR_KEEP_STUCK")) QThread::sleep(300);
      continue;
    }
    const platform::Result<app::SettingsAsRead> settings =
        app::ReadSettingsFile(s->userDir() + QStringLiteral("/Cumulor.ini"));
    EXPECT_TRUE(settings) << at << ": settings not written on the way out";
  }
}

INSTANTIATE_TEST_SUITE_P(Moments, EarlyClose, ::testing::Range(0, kGroups));

}  // namespace
}  // namespace realprogram
