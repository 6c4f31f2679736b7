#include "sets/logic/set_file_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/system/atomic_file.h"
#include "platform/system/disk_flush.h"
#include "sets/logic/sets_log.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace sets {

namespace {

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

platform::Failure Failed(const QString& what, const QString& path, const QString& why = {}) {
  QString text = QStringLiteral("%1 \"%2\" failed").arg(what, Native(path));
  if (!why.isEmpty()) text += QStringLiteral(": ") + why;
  return {text};
}

QString SystemWhy() { return QString::fromLocal8Bit(std::strerror(errno)); }

QStringList Entries(const QString& dir, QDir::Filters filter) {
  QDir d(dir);
  if (!d.exists()) return {};
  return d.entryList(filter | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

bool DiskFileSystem::isFile(const QString& path) const { return QFileInfo(path).isFile(); }
bool DiskFileSystem::isDir(const QString& path) const { return QFileInfo(path).isDir(); }

bool DiskFileSystem::isLink(const QString& path) const { return QFileInfo(path).isSymLink(); }

QStringList DiskFileSystem::files(const QString& dir) const {
  return Entries(dir, QDir::Files | QDir::NoSymLinks);
}
QStringList DiskFileSystem::dirs(const QString& dir) const {
  return Entries(dir, QDir::Dirs | QDir::NoSymLinks);
}

QStringList DiskFileSystem::links(const QString& dir) const {
  // System takes links that lead nowhere too.
  QStringList found;
  for (const QString& name : Entries(dir, QDir::AllEntries | QDir::System))
    if (isLink(dir + QLatin1Char('/') + name)) found << name;
  return found;
}

QByteArray DiskFileSystem::read(const QString& path) const {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

QByteArray DiskFileSystem::readUpTo(const QString& path, qint64 most) const {
  // No link is followed, and a pipe does not hold the read up.
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return {};
  QByteArray bytes(static_cast<qsizetype>(most > 0 ? most : 0), '\0');
  qsizetype got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, static_cast<std::size_t>(bytes.size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += n;
  }
  ::close(fd);
  bytes.truncate(got);
  return bytes;
}

QString DiskFileSystem::canonical(const QString& path) const {
  const QString c = QFileInfo(path).canonicalFilePath();
  return c.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : c;
}

platform::Result<> DiskFileSystem::makeDir(const QString& path) {
  if (QFileInfo(path).isDir()) return platform::Ok();
  if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0)
    return Failed(QStringLiteral("Creating the folder"), path, SystemWhy());
  return platform::Ok();
}

platform::Result<> DiskFileSystem::copyFile(const QString& from, const QString& to) {
  // A plain copy: the caller flushes the whole staging folder once before it swaps it in,
  // rather than every file on its own. The system's own words say why a copy failed (a full
  // disk among them).
  // Never through a link: what it leads to is none of the set's files.
  const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (in < 0) return Failed(QStringLiteral("Reading"), from, SystemWhy());
  const int out =
      ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (out < 0) {
    const QString why = SystemWhy();
    ::close(in);
    return Failed(QStringLiteral("Copying to"), to, why);
  }
  QString why;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = Failed(QStringLiteral("Reading"), from, SystemWhy()).why;
      break;
    }
    if (got == 0) break;
    for (ssize_t done = 0; done < got && why.isEmpty();) {
      const ssize_t put = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        if (put == 0) errno = ENOSPC;
        why = Failed(QStringLiteral("Copying to"), to, SystemWhy()).why;
        break;
      }
      done += put;
    }
    if (!why.isEmpty()) break;
  }
  if (::close(out) != 0 && why.isEmpty())
    why = Failed(QStringLiteral("Copying to"), to, SystemWhy()).why;
  ::close(in);
  if (!why.isEmpty()) {
    ::unlink(QFile::encodeName(to).constData());
    return platform::Failure{why};
  }
  return platform::Ok();
}

void DiskFileSystem::flush(const QString& dir) {
  // The staging tree's own files and folders, all at once: a save makes a set live only after
  // they are on the disk, whatever other programs have written meanwhile.
  if (const platform::Result<> flushed = platform::FlushTreeToDisk(dir); !flushed)
    qCWarning(lcSets) << "not flushed to the disk:" << flushed.error();
}

platform::Result<> DiskFileSystem::flushFile(const QString& path) {
  return platform::FlushToDisk({path, QFileInfo(path).absolutePath()});
}

platform::Result<> DiskFileSystem::writeFile(const QString& path, const QByteArray& bytes) {
  // Written inside a staging folder that is flushed as a whole before it goes live.
  const platform::Result<> written =
      platform::WriteFileAtomically(path, bytes, platform::SyncToDisk::No);
  if (!written) return platform::Failure{written.error()};
  return platform::Ok();
}

platform::Result<> DiskFileSystem::removeFile(const QString& path) {
  QFile f(path);
  if (!f.remove()) return Failed(QStringLiteral("Deleting"), path, f.errorString());
  return platform::Ok();
}

platform::Result<> DiskFileSystem::removeDir(const QString& path) {
  if (!QDir().rmdir(path)) return Failed(QStringLiteral("Removing the folder"), path);
  return platform::Ok();
}

platform::Result<> DiskFileSystem::rename(const QString& from, const QString& to) {
  if (QFileInfo::exists(to)) return Failed(QStringLiteral("Renaming to"), to, "it exists");
  if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
    return Failed(QStringLiteral("Renaming"), from, SystemWhy());
  return platform::Ok();
}

bool FailingFileSystem::fails() {
  ++changes_;
  if (changes_ != failAt_) return false;
  failed_ = true;
  return true;
}

#define FAIL_OR(call)                                                        \
  if (fails()) return platform::Failure{QStringLiteral("injected failure")}; \
  return inner_.call

platform::Result<> FailingFileSystem::makeDir(const QString& path) { FAIL_OR(makeDir(path)); }
platform::Result<> FailingFileSystem::copyFile(const QString& from, const QString& to) {
  FAIL_OR(copyFile(from, to));
}
platform::Result<> FailingFileSystem::writeFile(const QString& path, const QByteArray& bytes) {
  FAIL_OR(writeFile(path, bytes));
}
platform::Result<> FailingFileSystem::removeFile(const QString& path) { FAIL_OR(removeFile(path)); }
platform::Result<> FailingFileSystem::removeDir(const QString& path) { FAIL_OR(removeDir(path)); }
platform::Result<> FailingFileSystem::rename(const QString& from, const QString& to) {
  FAIL_OR(rename(from, to));
}

#undef FAIL_OR

platform::Result<> RemoveTree(SetFileSystem& fs, const QString& dir) {
  if (fs.isLink(dir)) return fs.removeFile(dir);
  if (!fs.isDir(dir)) return platform::Ok();
  for (const QString& sub : fs.dirs(dir)) {
    platform::Result<> r = RemoveTree(fs, dir + QLatin1Char('/') + sub);
    if (!r) return r;
  }
  for (const QString& name : fs.files(dir) + fs.links(dir)) {
    platform::Result<> r = fs.removeFile(dir + QLatin1Char('/') + name);
    if (!r) return r;
  }
  return fs.removeDir(dir);
}

QString FreeName(const SetFileSystem& fs, const QString& dir, const QString& stem) {
  QString path = dir + QLatin1Char('/') + stem;
  for (int n = 2; fs.isFile(path) || fs.isDir(path) || fs.isLink(path); ++n)
    path = dir + QLatin1Char('/') + stem + QStringLiteral("-%1").arg(n);
  return path;
}

}  // namespace sets
