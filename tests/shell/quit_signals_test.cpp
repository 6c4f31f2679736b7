// The session's end signals close the real program as its close box does: it ends with status 0
// and no sanitizer report, and the settings file is written on the way out.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

#include "support/checked_child.h"
#include "support/radar_server_process.h"
#include "support/temp_dir.h"

namespace {

// True once the process catches `sig` (it has installed its handlers).
bool Catches(qint64 pid, int sig) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (!line.startsWith("SigCgt:")) continue;
    bool ok = false;
    const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
    return ok && (mask & (1ull << (sig - 1))) != 0;
  }
  return false;
}

class QuitSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignalTest, ClosesTheProgramAndWritesTheSettings) {
  const int sig = GetParam();
  testsupport::TempDir dir;
  const QString data = dir.file(QStringLiteral("data"));
  const QString run = dir.file(QStringLiteral("run"));
  ASSERT_TRUE(QDir().mkpath(run));
  QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_DATA_HOME"), data);
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // Its output is checked for a sanitizer's report when it has ended.
  testsupport::CheckedChild checked(QStringLiteral("the program"));
  checked.start(radar_server::ProgramBinary(), {}, env, dir.path());
  QProcess& program = checked.process();
  ASSERT_NE(checked.pid(), 0) << program.errorString().toStdString();

  const QString ini = data + QStringLiteral("/Cumulor/Cumulor.ini");
  bool up = false;
  for (int i = 0; i < 300 && !up; ++i) {
    up = QFile::exists(ini) && Catches(program.processId(), SIGHUP);
    if (!up) QThread::msleep(50);
  }
  ASSERT_TRUE(up) << "the program did not come up";
  // What is on disk after the signal was written on the way out.
  ASSERT_TRUE(QFile::remove(ini));

  ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), sig), 0);
  ASSERT_TRUE(program.waitForFinished(20000)) << "still running after signal " << sig;
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  const QByteArray settings = testsupport::readAll(ini);
  EXPECT_FALSE(settings.isEmpty()) << "the settings were not written";
}

INSTANTIATE_TEST_SUITE_P(EndSignals, QuitSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& p) {
                           return std::string(p.param == SIGTERM  ? "SIGTERM"
                                              : p.param == SIGINT ? "SIGINT"
                                                                  : "SIGHUP");
                         });

}  // namespace
