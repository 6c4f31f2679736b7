// The real program's options window, opened from the pop-up menu and closed by Esc: twice by an
// Esc sent to the options window, twice by an Esc typed. The first sent one goes the way input
// tools send it (`xdotool key --window`: the press typed while the window has the focus, the
// release sent to the window, which has gone by then, so the window system keeps the key down
// and repeats it into every window that comes next); the second is a press and a release sent
// to the window (XSendEvent). After each close the menu button opens the menu again and a click
// on a site opens the navigate window, which stays until it is answered. The tool's Esc is then
// sent round after round, the key held each time while the navigate window is up.
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <optional>

#include <gtest/gtest.h>

#include "real-program/program_on_desktop.h"

namespace realprogram {
namespace {

using testsupport::TopWindow;

constexpr quint32 kKeyC = 0x63;
constexpr quint32 kKeyReturn = 0xff0d;

bool Xdotool(const QStringList& args) {
  QProcess tool;
  tool.start(QStringLiteral("xdotool"), args);
  return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit &&
         tool.exitCode() == 0;
}

// Waits until the window manager no longer manages the window.
bool WaitGone(const testsupport::XDesktop& x, const TopWindow& w, int timeoutMs) {
  for (int waited = 0; waited <= timeoutMs; waited += 50) {
    if (!x.managed(w)) return true;
    QThread::msleep(50);
  }
  return false;
}

enum class Esc { SentByATool, SentToTheWindow, Typed };

constexpr quint32 kKeyEscape = 0xff1b;

// Opens the options window from the pop-up menu; "&Cumulor Options Settings" is the second
// entry with C: C, C, Return picks it.
std::optional<TopWindow> OpenOptions(ProgramOnDesktop& p) {
  testsupport::XDesktop& x = p.desktop();
  x.click(p.mainWindow(), p.menuButton());
  QThread::msleep(700);
  for (const quint32 key : {kKeyC, kKeyC, kKeyReturn}) x.key(p.mainWindow(), key);
  const qint64 pid = p.pid();
  auto options = x.waitForWindow(
      [pid](const TopWindow& w) {
        return w.pid == pid && w.title.startsWith(QStringLiteral("Options Settings"));
      },
      5000);
  if (options) QThread::msleep(700);  // the window manager gives it the focus
  return options;
}

// A click on a site opens the navigate window, which stays until it is answered.
void ClickASiteAndAnswer(ProgramOnDesktop& p, const std::string& at) {
  testsupport::XDesktop& x = p.desktop();
  const auto nav = p.clickASite(5000);
  ASSERT_TRUE(nav) << at << ": the site click opened no navigate window: "
                   << p.saveScreen(QStringLiteral("no-navigate")).toStdString();
  QThread::msleep(1000);
  ASSERT_TRUE(x.managed(*nav)) << at << ": the navigate window went by itself";
  x.askToClose(*nav);
  ASSERT_TRUE(WaitGone(x, *nav, 5000)) << at << ": the navigate window stayed";
  QThread::msleep(500);
}

TEST(EscThenClick, TheMenuAndTheMapTakeClicksAfterTheOptionsWindowClosedByEsc) {
  if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
    GTEST_SKIP() << "xdotool is not installed (the Makefile's deps step installs it)";
  ProgramOnDesktop p({});
  QString why;
  ASSERT_TRUE(p.start(&why)) << why.toStdString();
  testsupport::XDesktop& x = p.desktop();

  int round = 0;
  for (const Esc esc : {Esc::SentByATool, Esc::SentToTheWindow, Esc::Typed, Esc::Typed}) {
    ++round;
    // The key the tool left down goes up, as it does under a person's finger: a press of a key
    // the window system holds is a repeat to it.
    if (esc == Esc::Typed && round == 3) {
      ASSERT_TRUE(Xdotool({QStringLiteral("keyup"), QStringLiteral("Escape")}));
    }
    const std::string at = "round " + std::to_string(round);
    const auto options = OpenOptions(p);
    ASSERT_TRUE(options) << at << ": the menu opened no options window: "
                         << p.saveScreen(QStringLiteral("no-options")).toStdString();
    const QString id = QString::number(options->id);
    switch (esc) {
      case Esc::SentByATool:
        ASSERT_TRUE(Xdotool(
            {QStringLiteral("key"), QStringLiteral("--window"), id, QStringLiteral("Escape")}))
            << at;
        break;
      case Esc::SentToTheWindow:
        x.key(*options, kKeyEscape);
        break;
      case Esc::Typed:
        ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Escape")})) << at;
        break;
    }
    ASSERT_TRUE(WaitGone(x, *options, 5000))
        << at << ": Esc left the options window open: "
        << p.saveScreen(QStringLiteral("options-stays")).toStdString();
    QThread::msleep(1000);
    ClickASiteAndAnswer(p, at);
    if (HasFatalFailure()) return;
  }
}

// The tool's Esc, again and again: each time the server holds the key and repeats it into the
// navigate window for a second, which must stay each time.
TEST(EscThenClick, EveryNavigateWindowStaysWhileTheToolsEscRepeats) {
  if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
    GTEST_SKIP() << "xdotool is not installed (the Makefile's deps step installs it)";
  ProgramOnDesktop p({});
  QString why;
  ASSERT_TRUE(p.start(&why)) << why.toStdString();
  testsupport::XDesktop& x = p.desktop();
  for (int round = 1; round <= 4; ++round) {
    const std::string at = "round " + std::to_string(round);
    const auto options = OpenOptions(p);
    ASSERT_TRUE(options) << at << ": the menu opened no options window: "
                         << p.saveScreen(QStringLiteral("no-options")).toStdString();
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("--window"),
                         QString::number(options->id), QStringLiteral("Escape")}))
        << at;
    ASSERT_TRUE(WaitGone(x, *options, 5000))
        << at << ": Esc left the options window open: "
        << p.saveScreen(QStringLiteral("options-stays")).toStdString();
    QThread::msleep(1000);
    ClickASiteAndAnswer(p, at);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Xdotool({QStringLiteral("keyup"), QStringLiteral("Escape")})) << at;
  }
}

}  // namespace
}  // namespace realprogram
