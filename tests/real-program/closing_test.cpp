// The real program asked to end in each of its states, the way a person or the session asks:
// it is gone soon after, it wrote its settings on the way out, and the loop it keeps on disk is
// whole. Each case runs on a desktop and a network of its own (run_in_own_desktop.sh).
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

#include "app/logic/settings_file.h"
#include "app/logic/store_leftovers.h"
#include "real-program/loop_on_disk.h"
#include "real-program/program_on_desktop.h"
#include "sets/logic/set_files.h"

namespace realprogram {
namespace {

enum class State {
  Idle,                   // the map, no process
  StartFetchingOverlays,  // a start whose first overlay never comes
  DownloadStalled,        // the first radar image of a start never comes
  PassRunning,            // frames coming in one after another from a slow server
  FailureMessage,         // the question a start with a missing overlay asks
};

enum class Request { CloseBox, ShutDownThenClose, SigTerm, SigInt, SigHup };

// How long the program may take to end once asked.
constexpr int kEndBoundMs = 3000;
// How long it may outlive its window.
constexpr int kOutliveBoundMs = 500;

QStringList FaultsFor(State state) {
  switch (state) {
    case State::StartFetchingOverlays:
      return {QStringLiteral("--fault-stall"), QStringLiteral("topo")};
    case State::DownloadStalled:
      return {QStringLiteral("--fault-stall"), QStringLiteral("radar")};
    case State::PassRunning:
      return {QStringLiteral("--fault-slow"), QStringLiteral("200")};
    case State::FailureMessage:
      return {QStringLiteral("--fault-missing"), QStringLiteral("topo")};
    case State::Idle:
      break;
  }
  return {};
}

// Brings the program into the state; false with the reason.
bool Reach(ProgramOnDesktop& p, State state, QString* why) {
  if (state == State::Idle) return true;
  if (!p.startASite(why)) return false;
  switch (state) {
    case State::StartFetchingOverlays:
      // The world file comes, the page of the overlays is local: then the first overlay waits.
      QThread::msleep(2000);
      return true;
    case State::DownloadStalled:
    case State::PassRunning:
      if (!p.waitForFirstFrame(why)) return false;
      QThread::msleep(1500);
      return true;
    case State::FailureMessage:
      if (!p.waitForMessage(20000))
        return *why = QStringLiteral("no message: ") + p.saveScreen("no-message"), false;
      return true;
    case State::Idle:
      break;
  }
  return true;
}

void Ask(ProgramOnDesktop& p, Request request) {
  switch (request) {
    case Request::CloseBox:
      p.desktop().askToClose(p.mainWindow());
      return;
    case Request::ShutDownThenClose: {
      const bool messageOpen = p.waitForMessage(0).has_value();
      const QPoint button = p.shutDownButton();
      QElapsedTimer asked;
      asked.start();
      p.desktop().click(p.mainWindow(), button);
      // Shut-Down asks first (or says why there is nothing to shut down), within a second also
      // while a download stalls; a message that was open already keeps the click away.
      if (!messageOpen) {
        EXPECT_TRUE(p.waitForMessage(1500))
            << "Shut-Down did not act: " << p.saveScreen("shut-down").toStdString();
        EXPECT_LT(asked.elapsed(), 1500);
      }
      p.desktop().askToClose(p.mainWindow());
      return;
    }
    case Request::SigTerm:
      ::kill(static_cast<pid_t>(p.pid()), SIGTERM);
      return;
    case Request::SigInt:
      ::kill(static_cast<pid_t>(p.pid()), SIGINT);
      return;
    case Request::SigHup:
      ::kill(static_cast<pid_t>(p.pid()), SIGHUP);
      return;
  }
}

struct Case {
  State state;
  Request request;
};

std::string NameOf(const Case& c);
void PrintTo(const Case& c, std::ostream* out) { *out << NameOf(c); }

std::string NameOf(const Case& c) {
  static const char* const states[] = {"Idle", "StartFetchingOverlays", "DownloadStalled",
                                       "PassRunning", "FailureMessage"};
  static const char* const requests[] = {"CloseBox", "ShutDownThenClose", "SigTerm", "SigInt",
                                         "SigHup"};
  return std::string(states[int(c.state)]) + "_" + requests[int(c.request)];
}

class Closing : public ::testing::TestWithParam<Case> {};

TEST_P(Closing, EndsSoonWithItsSettingsWrittenAndItsLoopWhole) {
  const Case c = GetParam();
  const std::string name = NameOf(c);
  ProgramOnDesktop p(FaultsFor(c.state));
  QString why;
  ASSERT_TRUE(p.start(&why)) << why.toStdString();
  ASSERT_TRUE(Reach(p, c.state, &why)) << why.toStdString();
  // What is on disk afterwards was written on the way out.
  ASSERT_TRUE(QFile::remove(p.settingsFile()));

  Ask(p, c.request);
  const qint64 took = p.waitForEnd(kEndBoundMs);
  if (took < 0) p.saveScreen(QString::fromStdString(name));
  ASSERT_GE(took, 0) << name << ": still running " << kEndBoundMs << " ms after the request";
  EXPECT_GE(p.outlivedWindowMs(), 0) << name;
  EXPECT_LE(p.outlivedWindowMs(), kOutliveBoundMs) << name;

  const platform::Result<app::SettingsAsRead> settings = app::ReadSettingsFile(p.settingsFile());
  EXPECT_TRUE(settings) << name << ": " << (settings ? "" : settings.error().toStdString());
  ExpectLoopWhole(p.userDir(), name);
}

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const State s : {State::Idle, State::StartFetchingOverlays, State::DownloadStalled,
                        State::PassRunning, State::FailureMessage}) {
    for (const Request r : {Request::CloseBox, Request::ShutDownThenClose, Request::SigTerm,
                            Request::SigInt, Request::SigHup}) {
      cases.push_back({s, r});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(StatesAndRequests, Closing, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& p) { return NameOf(p.param); });

}  // namespace
}  // namespace realprogram
