#pragma once
// Cases that need folder permissions to bind: folder permissions do not bind root, and the tests
// run as root in CI. A case runs its steps as an ordinary user whoever starts the test run:
//
//   testsupport::GiveToOrdinaryUser(tmp.path());        // the fixture, made by the test
//   const QByteArray why = testsupport::AsOrdinaryUser([&] {
//     return DeleteSet(disk, places, set).error().toUtf8();   // the real code, as that user
//   });
//   EXPECT_TRUE(why.contains("Permission denied"));
//   EXPECT_EQ(setstest::Tree(set), before);              // the disk, read back here
//
// Run by root, the ordinary user is a scratch user and group that no account on the machine
// has (ScratchUser); run by anyone else, it is that user. GiveToOrdinaryUser hands a fixture
// made by root over to it; the steps then take away what the case needs (chmod 000 / 555).
// AsOrdinaryUser runs the steps in a child of the test process that has become that user, that
// dies with the test, and whose failures (EXPECT_... inside, a crash, a sanitizer report, a
// hang cut short by the test's time-out) fail the case. The test's scratch home is handed over
// too, so that what the code under test writes there lands.
//
// A window test cannot fork: the child would hold the windows and no thread of Qt's. It keeps
// its windows and makes its own thread's file access the ordinary user's for a while
// (ScopedOrdinaryFiles): the same permission checks, for that thread only (root's own groups
// stay with it: a fixture handed over belongs to the user's group, not to those). The scratch
// home is handed over for it too.
#include <QByteArray>
#include <QString>

#include <functional>
#include <sys/types.h>

namespace testsupport {

struct OrdinaryUser {
  uid_t uid;
  gid_t gid;
};

// The user and group the cases run as: this process's own when it is not root's, else the
// first of 64000, 64001 ... that names no user and no group on this machine.
OrdinaryUser TheOrdinaryUser();

// Gives path and everything below it (links themselves, never what they lead to; with `below`
// false, path alone) to the ordinary user; nothing to do when this process is not root's. Fails
// the calling case, and answers false, when the user could not reach path or a change failed.
bool GiveToOrdinaryUser(const QString& path, bool below = true);

// Runs steps in a child of this process as the ordinary user and answers what they answered.
// The child has that user's ids and groups only, holds no capability, ends with this process
// however it ends, and leaves by _exit: no destructor or exit handler of the test runs twice.
// A child that does not end with its answer (a failed EXPECT inside, an exception, a signal, a
// sanitizer's exit code) fails the calling case, saying how it ended.
QByteArray AsOrdinaryUser(const std::function<QByteArray()>& steps);

// For as long as it lives, the file access of the thread that made it is the ordinary user's:
// its file-system user and group (setfsuid, setfsgid), which drop root's power over files. The
// thread's other ids, and every other thread, stay as they are. Made and ended on one thread.
class ScopedOrdinaryFiles {
 public:
  ScopedOrdinaryFiles();
  ~ScopedOrdinaryFiles();
  ScopedOrdinaryFiles(const ScopedOrdinaryFiles&) = delete;
  ScopedOrdinaryFiles& operator=(const ScopedOrdinaryFiles&) = delete;

 private:
  uid_t uid_;
  gid_t gid_;
};

}  // namespace testsupport
