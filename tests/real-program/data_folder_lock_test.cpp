// Copies of the real program on one data folder, each started with a runtime folder of its own
// (another session, a su shell, another machine sharing the home): only one runs at a time; the
// others are refused with the message and change nothing in the folder. A copy killed with
// SIGKILL leaves no lock behind that blocks the next start.
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

#include "real-program/program_on_desktop.h"
#include "support/temp_dir.h"
#include "support/tied_child.h"
#include "support/checked_child.h"

namespace realprogram {
namespace {

using testsupport::TopWindow;

// A further copy of the program on the data folder under `dataHome`, with a runtime folder of
// its own.
class Copy {
 public:
  explicit Copy(const QString& dataHome) {
    const QString run = runtime_.file(QStringLiteral("run"));
    QDir().mkpath(run);
    QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    copy_.start(radar_server::ProgramBinary(), {}, env);
  }
  Copy(const Copy&) = delete;
  Copy& operator=(const Copy&) = delete;

  qint64 pid() const { return copy_.pid(); }
  QProcess& process() { return copy_.process(); }

 private:
  testsupport::TempDir runtime_;
  // Ended, if it still runs, and its end checked when the copy goes.
  testsupport::CheckedChild copy_{QStringLiteral("a further copy of the program")};
};

bool IsMessage(const TopWindow& w) { return w.title.trimmed().endsWith(QStringLiteral("Message")); }

// The copy's first window is the refusal's message and its only one; closed, the copy ends.
void ExpectRefused(ProgramOnDesktop& p, Copy& copy) {
  const qint64 pid = copy.pid();
  ASSERT_GT(pid, 0) << copy.process().errorString().toStdString();
  const auto first =
      p.desktop().waitForWindow([pid](const TopWindow& w) { return w.pid == pid; }, 15000);
  ASSERT_TRUE(first.has_value()) << "the copy showed no window";
  EXPECT_TRUE(IsMessage(*first)) << "the copy opened \"" << first->title.toStdString() << "\" in "
                                 << p.saveScreen(QStringLiteral("second-copy")).toStdString();
  for (const TopWindow& w : p.desktop().windows())
    EXPECT_FALSE(w.pid == pid && !IsMessage(w)) << w.title.toStdString();
  p.desktop().askToClose(*first);
  ASSERT_TRUE(copy.process().waitForFinished(10000)) << "the refused copy did not end";
  EXPECT_EQ(copy.process().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(copy.process().exitCode(), 0);
}

// Every file of the tree with its size and time of change, a line each.
std::string Files(const QString& dir) {
  QStringList files;
  QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo f(it.next());
    files << QStringLiteral("%1 %2 %3")
                 .arg(QDir(dir).relativeFilePath(f.filePath()))
                 .arg(f.size())
                 .arg(f.lastModified().toMSecsSinceEpoch());
  }
  files.sort();
  return files.join(u'\n').toStdString();
}

TEST(DataFolderLock, OneCopyRunsOnTheFolderWhateverItsRuntimeFolderAndAKilledOneBlocksNothing) {
  ProgramOnDesktop first({});
  QString why;
  ASSERT_TRUE(first.start(&why)) << why.toStdString();
  const QString dataHome = QFileInfo(first.userDir()).path();
  const std::string before = Files(first.userDir());
  ASSERT_FALSE(before.empty());
  {
    Copy second(dataHome);
    ExpectRefused(first, second);
  }
  EXPECT_EQ(Files(first.userDir()), before);
  EXPECT_TRUE(first.desktop().managed(first.mainWindow()));

  // Killed, the first copy gives nothing up; the next copy starts all the same.
  first.kill();
  Copy third(dataHome);
  const qint64 pid = third.pid();
  const auto main =
      first.desktop().waitForWindow([pid](const TopWindow& w) { return w.pid == pid; }, 15000);
  ASSERT_TRUE(main.has_value()) << "the copy after the kill showed no window";
  EXPECT_FALSE(IsMessage(*main)) << "the copy after the kill was refused: "
                                 << first.saveScreen(QStringLiteral("after-kill")).toStdString();
  // And it holds the folder in its turn.
  Copy fourth(dataHome);
  ExpectRefused(first, fourth);
  EXPECT_EQ(third.process().state(), QProcess::Running);
}

// Links planted at the lock's names in the data folder: a copy started on a folder whose lock is
// a link says so and ends; the program's close writes its closing mark anew. Nothing is
// written through either link.
TEST(DataFolderLock, NothingIsWrittenThroughALinkAtTheLocksNames) {
  ProgramOnDesktop first({});
  QString why;
  ASSERT_TRUE(first.start(&why)) << why.toStdString();
  const QByteArray notes("the user's notes\n");
  testsupport::TempDir elsewhere;
  const QString victim = elsewhere.write(QStringLiteral("notes.txt"), notes);

  testsupport::TempDir planted;
  const QString folder = planted.file(QStringLiteral("Cumulor"));
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(),
                      QFile::encodeName(folder + QStringLiteral("/cumulor.lock")).constData()),
            0);
  {
    Copy copy(planted.path());
    ExpectRefused(first, copy);
  }
  EXPECT_EQ(
      QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
      QStringList{"cumulor.lock"});
  EXPECT_EQ(testsupport::readAll(victim), notes);

  const QString mark = first.userDir() + QStringLiteral("/cumulor.lock.closing");
  ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(mark).constData()),
            0);
  first.desktop().askToClose(first.mainWindow());
  ASSERT_GE(first.waitForEnd(20000), 0) << "the program did not end";
  EXPECT_EQ(testsupport::readAll(victim), notes);
  EXPECT_FALSE(QFileInfo(mark).isSymLink());
}

}  // namespace
}  // namespace realprogram
