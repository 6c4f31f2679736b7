// The start and the program's own files in the data folder: the lock, the settings file and the
// loop's record, whatever lies at their names.
#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "sets/bounded_child.h"
#include "start_up_fixture.h"
#include "support/unusual_entries.h"
#include "support/tied_child.h"

namespace app {

namespace {

class StartUpFilesTest : public StartUpFixture {
 protected:
  QString lockPath() const { return userDir() + QStringLiteral("/cumulor.lock"); }

  // The data folder as before a first start.
  void emptyDataFolder() {
    program_.reset();
    QDir(userDir()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(userDir()));
  }
};

// A process of another user that opens the lock file read-only and holds its lock while the
// test runs. It first opens a file of the user's that everyone may read: when it cannot, the
// folders above keep it out and the case shows nothing.
class OtherUsersProcess {
 public:
  OtherUsersProcess(const QString& readable, const QString& lock) {
    const QByteArray readableName = QFile::encodeName(readable);
    const QByteArray lockName = QFile::encodeName(lock);
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = testsupport::ForkTied();
    if (pid_ == 0) {
      ::close(ready[0]);
      char said[2] = {'x', 'x'};
      if (::setgroups(0, nullptr) == 0 && ::setgid(testsupport::kOtherUser) == 0 &&
          ::setuid(testsupport::kOtherUser) == 0) {
        said[0] = ::open(readableName.constData(), O_RDONLY | O_NONBLOCK) >= 0 ? '1' : '0';
        const int fd = ::open(lockName.constData(), O_RDONLY | O_NONBLOCK);
        said[1] = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? '1' : '0';
      }
      if (::write(ready[1], said, 2) == 2) {
        for (;;) ::pause();
      }
      ::_exit(1);
    }
    ::close(ready[1]);
    if (pid_ > 0 && ::read(ready[0], said_, 2) != 2) said_[0] = 'x';
    ::close(ready[0]);
  }
  ~OtherUsersProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  OtherUsersProcess(const OtherUsersProcess&) = delete;
  OtherUsersProcess& operator=(const OtherUsersProcess&) = delete;

  bool becameTheOtherUser() const { return said_[0] != 'x'; }
  bool readsWhatAllMayRead() const { return said_[0] == '1'; }
  bool holdsTheLock() const { return said_[1] == '1'; }

 private:
  pid_t pid_ = -1;
  char said_[2] = {'x', 'x'};
};

}  // namespace

// Whatever else lies at the lock's name keeps the program from starting, named in the message;
// it is left as it is, nothing is written through it, and nothing else in the folder is made or
// read.
TEST_F(StartUpFilesTest, SomethingElseAtTheLocksNameIsNamedAndLeftAlone) {
  const QByteArray notes("the user's notes\n");
  int row = 0;
  for (const testsupport::SpecialRow& r : testsupport::kSpecialRows) {
    SCOPED_TRACE(r.name);
    ++row;
    emptyDataFolder();
    const QString victim = data_.file(QStringLiteral("victim%1.txt").arg(row));
    if (r.kind != testsupport::Special::LinkToNowhere)
      data_.write(QFileInfo(victim).fileName(), notes);
    if (!testsupport::MakeSpecial(r.kind, lockPath(), victim)) {
      std::printf("[ passed over ] %s: this user may not make one\n", r.name);
      continue;
    }
    const std::string entry = testsupport::EntryAt(lockPath());
    fresh();
    const std::size_t before = messages_.calls().size();
    EXPECT_EQ(start(), shell::MainResult::Refused);
    EXPECT_EQ(program().form1(), nullptr);
    ASSERT_EQ(messages_.calls().size(), before + 1);
    const QString text = messages_.calls().back().text;
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(lockPath()))) << text.toStdString();
    EXPECT_TRUE(text.contains("Remove It, Then Start Cumulor Again.")) << text.toStdString();
    EXPECT_EQ(testsupport::EntryAt(lockPath()), entry);
    if (r.kind == testsupport::Special::LinkToNowhere) {
      EXPECT_EQ(testsupport::EntryAt(victim), "missing");
    } else {
      EXPECT_EQ(testsupport::readAll(victim), notes);
    }
    EXPECT_EQ(QDir(userDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                        QDir::System),
              QStringList{"cumulor.lock"});
  }
}

// The close tells later starts that it is closing with a mark of its own: a link planted at the
// mark's name is replaced, never written through.
TEST_F(StartUpFilesTest, TheCloseWritesNothingThroughALinkAtTheClosingMark) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  const QByteArray notes("the user's notes\n");
  const QString victim = data_.write(QStringLiteral("notes.txt"), notes);
  const QString mark = lockPath() + QStringLiteral(".closing");
  ASSERT_TRUE(testsupport::MakeSpecial(testsupport::Special::Link, mark, victim));
  closeMainWindow();
  EXPECT_EQ(testsupport::readAll(victim), notes);
  EXPECT_EQ(testsupport::EntryAt(mark), "missing");
}

// Another user on the machine cannot open the lock file, so cannot hold its lock and keep the
// program from starting: neither when the program made it nor when an older version left it
// readable by all.
TEST_F(StartUpFilesTest, NoOtherUserCanHoldTheLockAndKeepTheProgramFromStarting) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can start a process of another user";
  struct Case {
    const char* name;
    bool leftReadableByAll;
  };
  for (const Case& c : {Case{"made by the start", false}, Case{"left readable by all", true}}) {
    SCOPED_TRACE(c.name);
    emptyDataFolder();
    if (c.leftReadableByAll) {
      data_.write(QStringLiteral("Cumulor/cumulor.lock"), "2147483646\n");
      ASSERT_EQ(::chmod(QFile::encodeName(lockPath()).constData(), 0644), 0);
    }
    fresh();
    ASSERT_EQ(start(), shell::MainResult::Shown);
    closeMainWindow();

    // The way to the folder open to all, as a home folder often is.
    for (const QString& dir : {data_.path(), userDir()})
      ASSERT_EQ(::chmod(QFile::encodeName(dir).constData(), 0755), 0);
    const QString readable = data_.write(QStringLiteral("Cumulor/readme.txt"), "for all\n");
    ASSERT_EQ(::chmod(QFile::encodeName(readable).constData(), 0644), 0);
    OtherUsersProcess other(readable, lockPath());
    ASSERT_TRUE(other.becameTheOtherUser());
    if (!other.readsWhatAllMayRead())
      GTEST_SKIP() << "the other user cannot reach " << userDir().toStdString();
    EXPECT_FALSE(other.holdsTheLock());

    fresh();
    EXPECT_EQ(start(), shell::MainResult::Shown);
    if (program().form1()) closeMainWindow();
  }
}

// A settings file or a loop's record grown huge (a damaged disk, a planted file) is never read
// whole: each start runs in a child that may take little more memory than it holds, and goes on.
// The settings file is set aside by its name, never copied.
TEST_F(StartUpFilesTest, AHugeFileOfTheProgramsOwnIsNeverReadWhole) {
  struct Case {
    const char* name;
    const char* file;
    const char* leftBehind;  // a folder of an interrupted step that makes the start read it
  };
  const Case cases[] = {
      {"the settings file", "Cumulor.ini", nullptr},
      {"the loop's record, with a shift of the loop half done", "Loop Images/CurrSetRec.sis",
       "Loop Images/Set-shift-0.0123456789abcdef"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    emptyDataFolder();
    const QString huge = userDir() + QLatin1Char('/') + QLatin1String(c.file);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(huge).path()));
    ASSERT_TRUE(setstest::Sparse(huge, setstest::kHugeFileBytes, QByteArray(508, 'r')));
    if (c.leftBehind) {
      ASSERT_TRUE(QDir().mkpath(userDir() + QLatin1Char('/') + c.leftBehind));
    }
    fresh();
    const int rc = setstest::InBoundedChild([this] {
      ::alarm(60);
      return start() == shell::MainResult::Shown ? 0 : 1;
    });
    EXPECT_EQ(rc, 0) << "99: it ran out of memory";
    if (QLatin1String(c.file) == QLatin1String("Cumulor.ini")) {
      EXPECT_EQ(QFileInfo(huge + QStringLiteral(".bad")).size(), setstest::kHugeFileBytes);
      EXPECT_FALSE(QFileInfo::exists(huge));
    } else {
      EXPECT_EQ(QFileInfo(huge).size(), setstest::kHugeFileBytes);
    }
  }
}

}  // namespace app
