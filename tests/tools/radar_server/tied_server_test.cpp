// A test's stand-in server ends with the test process, however the test ends: a test killed
// mid-run (SIGKILL, a time-out) leaves no server behind.
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include "support/radar_server_process.h"
#include "support/tied_child.h"

namespace {

// True while the process runs; a zombie has ended.
bool Alive(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return false;
  const QByteArray text = stat.readAll();
  const qsizetype nameEnd = text.lastIndexOf(')');
  return nameEnd >= 0 && text.mid(nameEnd + 2, 1) != "Z";
}

TEST(TestServer, EndsWhenItsTestProcessIsKilled) {
  int channel[2];
  ASSERT_EQ(::pipe(channel), 0);
  // The test process that is killed: it starts a server and waits.
  const pid_t test = testsupport::ForkTied();
  if (test == 0) {
    ::close(channel[0]);
    const radar_server::ServerProcess server({});
    const qint64 pid = server.ok() ? server.pid() : 0;
    if (::write(channel[1], &pid, sizeof pid) == sizeof pid) {
      for (;;) ::pause();
    }
    ::_exit(1);
  }
  ::close(channel[1]);
  qint64 server = 0;
  const bool told = test > 0 && ::read(channel[0], &server, sizeof server) == sizeof server;
  ::close(channel[0]);
  ASSERT_TRUE(told && server > 0) << "the test process started no server";
  ASSERT_TRUE(Alive(server));

  ::kill(test, SIGKILL);
  ::waitpid(test, nullptr, 0);
  QElapsedTimer waited;
  waited.start();
  while (Alive(server) && waited.elapsed() < 5000) QThread::msleep(20);
  const bool stayed = Alive(server);
  if (stayed) ::kill(static_cast<pid_t>(server), SIGKILL);
  EXPECT_FALSE(stayed) << "the server outlived its killed test process";
}

}  // namespace
