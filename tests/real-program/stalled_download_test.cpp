// The real program while a radar image never comes: it keeps time and answers Esc at once.
#include <QElapsedTimer>
#include <QThread>

#include <optional>

#include <gtest/gtest.h>

#include "real-program/program_on_desktop.h"

namespace realprogram {
namespace {

// A start whose first radar image never comes, its download under way.
bool ReachStalledDownload(ProgramOnDesktop& p, QString* why) {
  if (!p.start(why) || !p.startASite(why) || !p.waitForFirstFrame(why)) return false;
  QThread::msleep(1000);
  return true;
}

// The bottom row of the main window: the status bar with the clock.
QImage StatusBar(ProgramOnDesktop& p) {
  // Where the window is now: the start may have moved or sized it since it was first seen.
  const std::optional<testsupport::TopWindow> now = p.desktop().refresh(p.mainWindow());
  const QRect client = now ? now->client : p.mainWindow().client;
  return p.desktop().grab(QRect(client.left(), client.bottom() - 20, client.width(), 21));
}

TEST(StalledDownload, TheStatusClockKeepsTime) {
  ProgramOnDesktop p({QStringLiteral("--fault-stall"), QStringLiteral("radar")});
  QString why;
  ASSERT_TRUE(ReachStalledDownload(p, &why)) << why.toStdString();
  // The clock shows seconds: it moves within two of them, or a few more on a busy machine.
  const QImage first = StatusBar(p);
  QElapsedTimer waited;
  waited.start();
  bool moved = false;
  while (!moved && waited.elapsed() < 8000) {
    QThread::msleep(200);
    moved = StatusBar(p) != first;
  }
  EXPECT_TRUE(moved) << "the clock stood still: " << p.saveScreen("clock").toStdString();
  p.desktop().askToClose(p.mainWindow());
  EXPECT_GE(p.waitForEnd(3000), 0);
}

TEST(StalledDownload, EscGivesUpTheDownloadsAndTheQuestionComesAtOnce) {
  ProgramOnDesktop p({QStringLiteral("--fault-stall"), QStringLiteral("radar")});
  QString why;
  ASSERT_TRUE(ReachStalledDownload(p, &why)) << why.toStdString();
  QElapsedTimer asked;
  asked.start();
  p.desktop().key(p.mainWindow(), 0xff1b);  // Escape
  // The missing-files question of the pass, as when the server does not give the files.
  EXPECT_TRUE(p.waitForMessage(1500)) << "Esc did not act: " << p.saveScreen("esc").toStdString();
  EXPECT_LT(asked.elapsed(), 1500);
  p.desktop().askToClose(p.mainWindow());
  EXPECT_GE(p.waitForEnd(3000), 0);
}

}  // namespace
}  // namespace realprogram
