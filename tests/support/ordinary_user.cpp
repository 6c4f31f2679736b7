#include "support/ordinary_user.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/tied_child.h"

namespace testsupport {

namespace {

bool IsRoot() { return ::geteuid() == 0; }

// The exit codes of a child that did not get as far as its answer.
constexpr int kNotBecome = 90;   // the ids could not be changed
constexpr int kFailedCase = 91;  // an EXPECT or ASSERT inside failed
constexpr int kThrew = 92;       // the steps threw
constexpr int kNotWritten = 93;  // the answer could not be handed back

uid_t OwnerOf(const char* path) {
  struct stat st {};
  return ::lstat(path, &st) == 0 ? st.st_uid : static_cast<uid_t>(-1);
}

OrdinaryUser gUser;  // for the walk of nftw, which takes no context

int GiveOne(const char* path, const struct stat*, int, struct FTW*) {
  return ::lchown(path, gUser.uid, gUser.gid) == 0 ? 0 : -1;
}

// Every folder on the way to path lets others pass (x for others), or is the ordinary user's.
QString WhyNotReachable(const QString& path) {
  QString dir = QFileInfo(QDir::cleanPath(QDir(path).absolutePath())).path();
  for (;;) {
    struct stat st {};
    if (::stat(QFile::encodeName(dir).constData(), &st) != 0)
      return dir + ": " + std::strerror(errno);
    if (!(st.st_mode & S_IXOTH) && st.st_uid != TheOrdinaryUser().uid)
      return QStringLiteral("the folder %1 on the way to %2 is closed to other users")
          .arg(dir, path);
    if (dir == QStringLiteral("/")) return {};
    dir = QFileInfo(dir).path();
  }
}

// The test's scratch home (scratch_home.h), for what the code under test writes there; a home
// that is not one is never touched. Its runtime folder stays root's (Qt wants it to be its
// user's own). Answers the home; empty when there is none to give.
QString GiveHome() {
  const QString home = QFile::decodeName(qgetenv("HOME"));
  if (home.isEmpty() || qgetenv("CUMULOR_SCRATCH_HOME") != qgetenv("HOME") || !QDir(home).exists())
    return {};
  const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
  // The home itself first (its entries are given below): the way to them.
  if (!GiveToOrdinaryUser(home, false)) return {};
  for (const QString& entry : QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                   QDir::NoDotAndDotDot)) {
    const QString path = QDir(home).filePath(entry);
    if (QDir::cleanPath(path) == QDir::cleanPath(runtime)) continue;
    GiveToOrdinaryUser(path);
  }
  return home;
}

// A runtime folder of the user's own in the scratch home, for a child that is the user.
QString RuntimeFolderForTheUser() {
  const QString home = GiveHome();
  if (home.isEmpty()) return {};
  const QString own = QDir(home).filePath(QStringLiteral("run-ordinary"));
  QDir().mkpath(own);
  ::chmod(QFile::encodeName(own).constData(), 0700);
  ::lchown(QFile::encodeName(own).constData(), TheOrdinaryUser().uid, TheOrdinaryUser().gid);
  return own;
}

// In the child: becomes the ordinary user, then ties itself to the test again (a change of ids
// clears the tie the fork made).
bool Become(pid_t parent, const QByteArray& runtime) {
  if (IsRoot()) {
    const OrdinaryUser user = TheOrdinaryUser();
    if (::setgroups(0, nullptr) != 0 || ::setresgid(user.gid, user.gid, user.gid) != 0 ||
        ::setresuid(user.uid, user.uid, user.uid) != 0)
      return false;
    if (::geteuid() != user.uid || ::getegid() != user.gid) return false;
  }
  // The sanitizers read /proc/self and stop the child's threads to look for leaks and to report;
  // a change of ids makes the process undumpable, which keeps them out.
  ::prctl(PR_SET_DUMPABLE, 1);
  DieWithParent(parent);
  if (!runtime.isEmpty()) ::setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
  return true;
}

bool WriteAll(int fd, const QByteArray& bytes) {
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t put =
        ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += put;
  }
  return true;
}

QString HowItEnded(int status) {
  if (WIFSIGNALED(status)) return QStringLiteral("was killed by signal %1").arg(WTERMSIG(status));
  switch (WEXITSTATUS(status)) {
    case kNotBecome:
      return QStringLiteral("could not become the ordinary user");
    case kFailedCase:
      return QStringLiteral("failed a check (see above)");
    case kThrew:
      return QStringLiteral("threw an exception");
    case kNotWritten:
      return QStringLiteral("could not hand its answer back");
    default:
      return QStringLiteral("ended with status %1 (a sanitizer's report is above)")
          .arg(WEXITSTATUS(status));
  }
}

}  // namespace

OrdinaryUser TheOrdinaryUser() {
  if (!IsRoot()) return {::geteuid(), ::getegid()};
  static const OrdinaryUser scratch = [] {
    for (uid_t id = 64000; id < 65000; ++id)
      if (::getpwuid(id) == nullptr && ::getgrgid(static_cast<gid_t>(id)) == nullptr)
        return OrdinaryUser{id, static_cast<gid_t>(id)};
    return OrdinaryUser{64000, 64000};
  }();
  return scratch;
}

bool GiveToOrdinaryUser(const QString& path, bool below) {
  if (!IsRoot()) return true;
  if (const QString why = WhyNotReachable(path); !why.isEmpty()) {
    ADD_FAILURE() << "the ordinary user cannot reach the fixture: " << why.toStdString();
    return false;
  }
  gUser = TheOrdinaryUser();
  const QByteArray name = QFile::encodeName(path);
  if (below ? ::nftw(name.constData(), GiveOne, 16, FTW_PHYS) != 0
            : ::lchown(name.constData(), gUser.uid, gUser.gid) != 0) {
    ADD_FAILURE() << "could not give " << path.toStdString()
                  << " to the ordinary user: " << std::strerror(errno);
    return false;
  }
  return OwnerOf(name.constData()) == gUser.uid;
}

QByteArray AsOrdinaryUser(const std::function<QByteArray()>& steps) {
  const QByteArray runtime = IsRoot() ? QFile::encodeName(RuntimeFolderForTheUser()) : QByteArray();
  int answer[2];
  if (::pipe2(answer, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "no pipe for the ordinary user's answer: " << std::strerror(errno);
    return {};
  }
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t parent = ::getpid();
  const pid_t child = ForkTied();
  if (child == 0) {
    ::close(answer[0]);
    if (!Become(parent, runtime)) ::_exit(kNotBecome);
    const bool failedBefore = ::testing::Test::HasFailure();
    int code = 0;
    try {
      const QByteArray said = steps();
      if (!failedBefore && ::testing::Test::HasFailure())
        code = kFailedCase;
      else if (!WriteAll(answer[1], said))
        code = kNotWritten;
    } catch (...) {
      code = kThrew;
    }
    std::fflush(nullptr);
    ::_exit(code);
  }
  ::close(answer[1]);
  if (child < 0) {
    ::close(answer[0]);
    ADD_FAILURE() << "no child for the ordinary user: " << std::strerror(errno);
    return {};
  }
  QByteArray said;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(answer[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    said.append(buffer, got);
  }
  ::close(answer[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    ADD_FAILURE() << "the steps run as the ordinary user " << TheOrdinaryUser().uid << " "
                  << HowItEnded(status).toStdString();
  return said;
}

ScopedOrdinaryFiles::ScopedOrdinaryFiles()
    : uid_(static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1)))),
      gid_(static_cast<gid_t>(::setfsgid(static_cast<gid_t>(-1)))) {
  if (!IsRoot()) return;
  GiveHome();
  ::setfsgid(TheOrdinaryUser().gid);
  ::setfsuid(TheOrdinaryUser().uid);
  if (static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1))) != TheOrdinaryUser().uid)
    ADD_FAILURE() << "this thread's file access did not become the ordinary user's";
}

ScopedOrdinaryFiles::~ScopedOrdinaryFiles() {
  ::setfsuid(uid_);
  ::setfsgid(gid_);
}

}  // namespace testsupport
