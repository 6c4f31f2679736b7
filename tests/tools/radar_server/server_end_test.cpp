// How the children of a test end, as the tests read it. The stand-in server asked to end
// (SIGTERM, as every test's end asks) ends with status 0, also while it holds an answer back, so
// that a sanitizer build checks its end; a server or a program that ends otherwise, or writes a
// sanitizer's report, fails the test that started it.
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <memory>
#include <thread>
#include <vector>

#include "support/checked_child.h"
#include "support/child_end.h"
#include "support/faults.h"
#include "support/radar_server_process.h"
#include "support/tied_child.h"

namespace radar_server {
namespace {

using testsupport::CollectedFaults;

TEST(ServerEnd, ASigtermEndsItWithStatusZeroAlsoWhileItHoldsAnAnswerBack) {
  QProcess server;
  testsupport::TieToThisProcess(server);
  server.start(ServerBinary(),
               QStringList{QStringLiteral("--port"), QStringLiteral("0"),
                           QStringLiteral("--fault-stall"), QStringLiteral("topo")} +
                   kFixedClock);
  ASSERT_TRUE(server.waitForStarted(5000)) << server.errorString().toStdString();
  static const QRegularExpression url(QStringLiteral("http://127\\.0\\.0\\.1:(\\d+)/ridge/"));
  QByteArray out;
  for (int i = 0; i < 50 && !url.match(QString::fromUtf8(out)).hasMatch(); ++i) {
    server.waitForReadyRead(200);
    out += server.readAllStandardOutput();
  }
  const QRegularExpressionMatch m = url.match(QString::fromUtf8(out));
  ASSERT_TRUE(m.hasMatch()) << out.toStdString();
  const auto port = static_cast<quint16>(m.captured(1).toUInt());

  // A request whose answer the server holds back, then one it answers: the held one has been
  // taken up by then.
  LoopbackSocket held(port);
  ASSERT_TRUE(held.Send(GetRequest("/ridge/Overlays/Topo/Short/ATX_Topo_Short.jpg")));
  LoopbackSocket other(port);
  ASSERT_TRUE(other.Send(GetRequest("/ridge/RadarImg/N0R/ATX/")));
  ASSERT_EQ(other.ReadAnswer(10000).status, 200);

  server.terminate();
  ASSERT_TRUE(server.waitForFinished(10000)) << "still running 10 s after SIGTERM";
  const QByteArray written = server.readAllStandardOutput() + server.readAllStandardError();
  EXPECT_EQ(testsupport::EndFault(server, written).toStdString(), "") << written.toStdString();
  EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(server.exitCode(), 0);
}

// The end while connections come, are answered and close: the library lets go of them while
// the gate that tells of their close is still there, and nothing is touched after it has gone.
TEST(ServerEnd, ASigtermWhileConnectionsComeAndGoEndsCleanly) {
  CollectedFaults collected;
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    auto server = std::make_unique<ServerProcess>(kFixedClock);
    ASSERT_TRUE(server->ok()) << server->startError().toStdString();
    const quint16 port = server->port();
    std::atomic<bool> stop = false;
    std::atomic<int> answered = 0;
    std::vector<std::thread> clients;
    for (int t = 0; t < 4; ++t) {
      clients.emplace_back([&, t] {
        const QByteArray from = "127.0.2." + QByteArray::number(t + 1);
        std::vector<std::unique_ptr<LoopbackSocket>> open;
        while (!stop) {
          // Requests answered, half-sent heads, and connections dropped with an answer on the way.
          auto client = std::make_unique<LoopbackSocket>(port, from.constData());
          client->Send(GetRequest("/ridge/") + GetRequest("/ridge/RadarImg/"));
          if (client->ReadAnswer(2000).status == 200) ++answered;
          open.push_back(std::move(client));
          auto half = std::make_unique<LoopbackSocket>(port, from.constData());
          half->Send("GET /ridge/ HTTP/1.1\r\nHost");
          open.push_back(std::move(half));
          if (open.size() > 60) open.erase(open.begin(), open.begin() + 30);
        }
      });
    }
    for (int waited = 0; answered < 50 && waited < 20000; waited += 10) QThread::msleep(10);
    server.reset();  // SIGTERM while the clients go on; its end is checked
    stop = true;
    for (std::thread& client : clients) client.join();
  }
  EXPECT_EQ(collected.faults.size(), 0) << collected.faults.join(u'\n').toStdString();
}

TEST(ServerEnd, AServerThatEndsBadlyFailsTheTestThatStartedIt) {
  CollectedFaults collected;
  {
    ServerProcess server(kFixedClock);
    ASSERT_TRUE(server.ok()) << server.startError().toStdString();
    ASSERT_EQ(::kill(static_cast<pid_t>(server.pid()), SIGABRT), 0);
  }
  ASSERT_EQ(collected.faults.size(), 1);
  EXPECT_TRUE(collected.faults[0].contains(QStringLiteral("crashed (signal 6)")))
      << collected.faults[0].toStdString();
  {
    ServerProcess server(kFixedClock);
    ASSERT_TRUE(server.ok()) << server.startError().toStdString();
    EXPECT_EQ(server.Get(QStringLiteral("/ridge/RadarImg/N0R/ATX/")).status, 200);
  }
  EXPECT_EQ(collected.faults.size(), 1) << collected.faults.join(u'\n').toStdString();
}

TEST(ChildEnd, ASanitizerReportIsFoundWhereverItStands) {
  const std::pair<const char*, const char*> cases[] = {
      {"start\n==4711==ERROR: AddressSanitizer: heap-use-after-free on address 0x6020\nmore",
       "==4711==ERROR: AddressSanitizer: heap-use-after-free on address 0x6020"},
      {"==4711==ERROR: LeakSanitizer: detected memory leaks\n",
       "==4711==ERROR: LeakSanitizer: detected memory leaks"},
      {"a.cpp:12:7: runtime error: signed integer overflow: 2147483647 + 1\n",
       "a.cpp:12:7: runtime error: signed integer overflow: 2147483647 + 1"},
      {"cumulor.retrieval: a step of the start got no answer in 90000 ms\n", ""},
      {"", ""},
  };
  for (const auto& [output, report] : cases) {
    EXPECT_EQ(testsupport::SanitizerReport(output).toStdString(), report) << output;
  }
}

// A child started as the program is, here a shell: its end is checked when the test is done with
// it (asked to end, SIGTERM, if it still runs then).
TEST(ChildEnd, AChildThatEndsBadlyOrWritesAReportFailsTheTestThatStartedIt) {
  struct Case {
    const char* name;
    const char* script;
    bool killedByTest;
    const char* fault;  // a part of the fault reported; empty: none
  };
  const Case cases[] = {
      {"ends with 0", "exit 0", false, ""},
      {"ends with 3", "exit 3", false, "ended with status 3"},
      {"a leak report, status 0", "echo '==1==ERROR: LeakSanitizer: detected memory leaks' >&2",
       false, "a sanitizer report: ==1==ERROR: LeakSanitizer"},
      {"asked to end, ends with 0", "trap 'exit 0' TERM; echo ready; while :; do sleep 0.05; done",
       false, ""},
      {"asked to end, dies of the signal", "echo ready; while :; do sleep 0.05; done", false,
       "crashed (signal 15)"},
      {"killed by the test", "echo ready; while :; do sleep 0.05; done", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CollectedFaults collected;
    {
      testsupport::CheckedChild child(QStringLiteral("the child"));
      child.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromLatin1(c.script)},
                  QProcessEnvironment::systemEnvironment());
      ASSERT_NE(child.pid(), 0);
      // A child that waits is asked to end once it has said it is ready (its trap is set).
      for (int i = 0;
           i < 1000 && QByteArray(c.script).contains("ready") && !child.output().contains("ready");
           ++i)
        QThread::msleep(10);
      if (c.killedByTest) child.kill();
      // One that ends by itself is waited for.
      if (!QByteArray(c.script).contains("ready")) child.process().waitForFinished(10000);
    }
    if (*c.fault) {
      ASSERT_EQ(collected.faults.size(), 1);
      EXPECT_TRUE(collected.faults[0].contains(QString::fromLatin1(c.fault)))
          << collected.faults[0].toStdString();
    } else {
      EXPECT_TRUE(collected.faults.isEmpty()) << collected.faults.join(u'\n').toStdString();
    }
  }
}

}  // namespace
}  // namespace radar_server
