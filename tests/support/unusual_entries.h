#pragma once
// What else than a plain file of the user's can lie at a name where the program keeps a file of
// its own: a link (planted, or restored from a backup), a pipe, a device, a folder, a file of
// another user. Each made as a person or another program would make it.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <string>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace testsupport {

enum class Special { Link, LinkToNowhere, Pipe, Device, Folder, OthersFile };

struct SpecialRow {
  Special kind;
  const char* name;
};

inline constexpr SpecialRow kSpecialRows[] = {
    {Special::Link, "a link to a file of the user's"},
    {Special::LinkToNowhere, "a link to a name where nothing is"},
    {Special::Pipe, "a pipe"},
    {Special::Device, "a character device"},
    {Special::Folder, "a folder"},
    {Special::OthersFile, "a file of another user"},
};

// The user every test may take as "another user": nobody.
inline constexpr uid_t kOtherUser = 65534;

// Makes `kind` at `at`; a link leads to `victim`. False when this process may not make it (a
// device and another user's file take root): the test passes that row over and says so.
inline bool MakeSpecial(Special kind, const QString& at, const QString& victim) {
  const QByteArray name = QFile::encodeName(at);
  switch (kind) {
    case Special::Link:
    case Special::LinkToNowhere:
      return ::symlink(QFile::encodeName(victim).constData(), name.constData()) == 0;
    case Special::Pipe:
      return ::mkfifo(name.constData(), 0600) == 0;
    case Special::Device:
      // The numbers of the null device: reading it ends at once, writing it changes nothing.
      return ::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    case Special::Folder:
      return QDir().mkdir(at);
    case Special::OthersFile: {
      QFile f(at);
      if (!f.open(QIODevice::WriteOnly) || f.write("another user's\n") < 0) return false;
      f.close();
      if (::chown(name.constData(), kOtherUser, kOtherUser) != 0) {
        QFile::remove(at);
        return false;
      }
      return true;
    }
  }
  return false;
}

// The entry at `at` as the system sees it, without following a link: its type, its owner and,
// for a link, where it leads ("link -> /x", "pipe", "file of 65534", "missing").
inline std::string EntryAt(const QString& at) {
  struct stat st {};
  const QByteArray name = QFile::encodeName(at);
  if (::lstat(name.constData(), &st) != 0) return "missing";
  if (S_ISLNK(st.st_mode)) {
    char to[4096] = {};
    const ssize_t n = ::readlink(name.constData(), to, sizeof to - 1);
    return "link -> " + std::string(to, n > 0 ? static_cast<size_t>(n) : 0);
  }
  if (S_ISFIFO(st.st_mode)) return "pipe";
  if (S_ISCHR(st.st_mode)) return "device";
  if (S_ISDIR(st.st_mode)) return "folder";
  return "file of " + std::to_string(st.st_uid) + ", " + std::to_string(st.st_size) + " bytes";
}

// MakeSpecial, with a line saying that the row is passed over where this process may not make
// `kind`.
inline bool MakeSpecialOrPassOver(Special kind, const QString& at, const QString& victim) {
  if (MakeSpecial(kind, at, victim)) return true;
  std::printf("[ passed over ] %s: this user may not make one\n", EntryAt(at).c_str());
  return false;
}

}  // namespace testsupport
