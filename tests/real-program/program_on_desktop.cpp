#include "real-program/program_on_desktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <functional>

#include "shell/form1.h"
#include "shell/start_up.h"

namespace realprogram {

using testsupport::TopWindow;

namespace {

// The stand-in on the address the program's map page names, its clock standing still.
QStringList ServerArgs(const QStringList& faults) {
  return QStringList{QStringLiteral("--port"),        QStringLiteral("8088"),
                     QStringLiteral("--start-time"),  QStringLiteral("2006-10-15T14:32:00Z"),
                     QStringLiteral("--clock-speed"), QStringLiteral("0")} +
         faults;
}

// A site of the national map: a red dot, looked for from the top left of the image area
// (the side pane on the right shows a small map of its own).
std::optional<QPoint> FindSiteDot(const QImage& client) {
  const int right = client.width() * 2 / 3;
  for (int y = 0; y < client.height(); ++y) {
    for (int x = 0; x < right; ++x) {
      const QRgb p = client.pixel(x, y);
      if (qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60) return QPoint(x + 2, y + 3);
    }
  }
  return std::nullopt;
}

// True once `done` holds, asked every 25 ms for up to timeoutMs.
bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > timeoutMs) return false;
    QThread::msleep(25);
  }
  return true;
}

}  // namespace

ProgramOnDesktop::ProgramOnDesktop(const QStringList& serverFaults)
    : server_(ServerArgs(serverFaults)) {}

ProgramOnDesktop::~ProgramOnDesktop() { program_.finish(); }

QString ProgramOnDesktop::userDir() const { return dir_.file(QStringLiteral("data/Cumulor")); }

bool ProgramOnDesktop::start(QString* why) {
  if (!x_.ok()) return *why = QStringLiteral("no X server in $DISPLAY"), false;
  if (!server_.ok()) return *why = QStringLiteral("no server: ") + server_.startError(), false;
  const QString run = dir_.file(QStringLiteral("run"));
  QDir().mkpath(run);
  QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_DATA_HOME"), dir_.file(QStringLiteral("data")));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  program_.start(radar_server::ProgramBinary(), {}, env);
  if (program_.pid() == 0)
    return *why = QStringLiteral("the program did not start: ") + program_.process().errorString(),
           false;
  const qint64 pid = program_.pid();
  const auto main = x_.waitForWindow([pid](const TopWindow& w) { return w.pid == pid; }, 15000);
  if (!main) return *why = QStringLiteral("no main window"), false;
  main_ = *main;
  // The map comes a second after the window.
  if (!WaitFor([this] { return FindSiteDot(x_.grab(main_.client)).has_value(); }, 15000))
    return *why = QStringLiteral("no map in ") + saveScreen(QStringLiteral("no-map")), false;
  return true;
}

std::optional<TopWindow> ProgramOnDesktop::clickASite(int timeoutMs) {
  const auto dot = FindSiteDot(x_.grab(main_.client));
  if (!dot) return std::nullopt;
  x_.click(main_, *dot);
  const qint64 pid = program_.pid();
  return x_.waitForWindow(
      [pid](const TopWindow& w) { return w.pid == pid && w.title.contains(u"Navigate"); },
      timeoutMs);
}

bool ProgramOnDesktop::startASite(QString* why) {
  const auto nav = clickASite(10000);
  if (!nav) return *why = QStringLiteral("no navigate window in ") + saveScreen("no-nav"), false;
  // Its Yes button (Command1) at its place in the window's fixed layout.
  x_.click(*nav, QPoint((1260 + 1245 / 2) / 15, (5250 + 360 / 2) / 15));
  if (!WaitFor([&] { return !x_.managed(*nav); }, 10000))
    return *why = QStringLiteral("the navigate window stayed: ") + saveScreen("nav-stays"), false;
  return true;
}

bool ProgramOnDesktop::waitForFirstFrame(QString* why) {
  if (WaitFor([this] { return mainTitle().contains(QStringLiteral(" - ")); }, 20000)) return true;
  *why = QStringLiteral("no frame began: ") + saveScreen(QStringLiteral("no-frame"));
  return false;
}

QString ProgramOnDesktop::mainTitle() const {
  const auto now = x_.refresh(main_);
  return now ? now->title : QString();
}

std::optional<TopWindow> ProgramOnDesktop::waitForMessage(int timeoutMs) const {
  const qint64 pid = program_.pid();
  return x_.waitForWindow(
      [pid](const TopWindow& w) {
        return w.pid == pid && w.title.trimmed().endsWith(QStringLiteral("Message"));
      },
      timeoutMs);
}

QPoint ProgramOnDesktop::shutDownButton() const {
  return controlCentre([](const shell::Form1& f) -> const QWidget* { return f.Command7.widget(); });
}

QPoint ProgramOnDesktop::menuButton() const {
  return controlCentre([](const shell::Form1& f) -> const QWidget* { return f.Command3.widget(); });
}

QPoint ProgramOnDesktop::controlCentre(const QWidget* (*control)(const shell::Form1&)) const {
  // The program's own main window, made here off-screen from the same first-run settings and
  // sized as the real one: its controls lie where the real one's do.
  testsupport::TempDir twinData;
  qputenv("XDG_DATA_HOME", twinData.file(QStringLiteral("data")).toLocal8Bit());
  shell::Program twin;
  shell::MainOptions options;
  options.appDir = QStringLiteral(CUMULOR_SHIPPED_DATA);
  if (shell::Main(twin, options) != shell::MainResult::Shown) return {};
  shell::Form1& form1 = *twin.form1();
  form1.resize(main_.client.size());
  QCoreApplication::processEvents();
  const QWidget* button = control(form1);
  const QPoint at = button->mapTo(&form1, button->rect().center());
  form1.close();
  return at;
}

qint64 ProgramOnDesktop::waitForEnd(int timeoutMs) {
  QElapsedTimer waited;
  waited.start();
  qint64 windowGoneAt = -1;
  outlivedMs_ = -1;
  while (waited.elapsed() <= timeoutMs) {
    if (windowGoneAt < 0 && !x_.managed(main_)) windowGoneAt = waited.elapsed();
    QProcess& program = program_.process();
    if (program.state() == QProcess::NotRunning || program.waitForFinished(10)) {
      const qint64 ended = waited.elapsed();
      // The window can go within the last poll step, or the window manager notes it only
      // after the process has gone: then the process did not outlive it.
      QElapsedTimer after;
      after.start();
      while (windowGoneAt < 0 && after.elapsed() <= 1000) {
        if (!x_.managed(main_))
          windowGoneAt = ended;
        else
          QThread::msleep(10);
      }
      if (windowGoneAt >= 0) outlivedMs_ = ended - windowGoneAt;
      program_.finish();
      return ended;
    }
  }
  return -1;
}

QString ProgramOnDesktop::saveScreen(const QString& name) const {
  const QString dir = QStringLiteral(CUMULOR_BUILD_DIR "/Testing/real-program");
  QDir().mkpath(dir);
  const QString file = QStringLiteral("%1/%2-%3.png").arg(dir).arg(program_.pid()).arg(name);
  x_.grab(QRect(0, 0, 1280, 1024)).save(file);
  return file;
}

}  // namespace realprogram
