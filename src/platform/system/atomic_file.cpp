/*
 * Writes a whole file by creating a uniquely named temporary beside the target, writing every
 * byte, optionally flushing it, fixing its mode and renaming it over the target; the naming
 * helpers let a caller recognise temporaries left behind. Once a step fails, errno and a reason
 * are kept and the later steps are skipped, and the temporary is unlinked before the failure is
 * answered.
 */
#include "platform/system/atomic_file.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

QString Why(const char* doing) {
  return QStringLiteral("%1: %2").arg(QLatin1String(doing),
                                      QString::fromLocal8Bit(std::strerror(errno)));
}

// Loops because one write may take only part of the buffer; an interrupted call is retried, and a
// write of zero bytes sets ENOSPC so the caller's errno names a reason.
bool WriteAllTo(int fd, const QByteArray& bytes) {
  const char* p = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, static_cast<std::size_t>(left));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    p += n;
    left -= n;
  }
  return true;
}

}  // namespace

QString TemporaryNameFor(const QString& fileName) {
  return fileName + QLatin1Char('.') + QString::number(QRandomGenerator::global()->generate(), 16) +
         QStringLiteral(".tmp");
}

QString TargetOfTemporaryName(const QString& name) {
  // Matches what TemporaryNameFor builds: one to sixteen lowercase hex digits between the last two
  // dots, so a target whose own name has dots is kept whole in the first group.
  static const QRegularExpression temporary(QStringLiteral("^(.+)\\.[0-9a-f]{1,16}\\.tmp$"));
  const QRegularExpressionMatch m = temporary.match(name);
  return m.hasMatch() ? m.captured(1) : QString();
}

Result<> WriteFileAtomically(const QString& path, const QByteArray& bytes, SyncToDisk sync,
                             int* osError) {
  int noError = 0;
  // The caller's slot when given, else a local one, so each step can set it without a null check.
  int& error = osError ? *osError : noError;
  error = 0;
  if (path.isEmpty()) return Failure{QStringLiteral("no file name was given")};
  const QByteArray target = QFile::encodeName(path);
  struct stat existing {};
  const bool exists = ::stat(target.constData(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return Failure{QStringLiteral("it is a directory")};
  if (exists && !S_ISREG(existing.st_mode))
    return Failure{QStringLiteral("it is not a plain file")};

  QByteArray temp;
  int fd = -1;
  // O_EXCL makes a name already taken fail with EEXIST rather than be reused; up to 16 random
  // names are tried, and any other error ends the search at once.
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = QFile::encodeName(TemporaryNameFor(path));
    fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) {
      error = errno;
      return Failure{Why("cannot create the file")};
    }
  }
  if (fd < 0) return Failure{QStringLiteral("cannot create a temporary file beside it")};

  QString why;
  const auto fail = [&](const char* doing) {
    error = errno;
    why = Why(doing);
  };
  if (!WriteAllTo(fd, bytes)) fail("cannot write");
  // The mask keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
  if (why.isEmpty() && exists && ::fchmod(fd, existing.st_mode & 07777) != 0)
    fail("cannot keep its mode");
  if (why.isEmpty() && sync == SyncToDisk::Yes && ::fdatasync(fd) != 0)
    fail("cannot write to the disk");
  // Close runs even after a failure so the descriptor is always released; its own error counts
  // only when nothing failed before.
  if (::close(fd) != 0 && why.isEmpty()) fail("cannot write");
  if (why.isEmpty() && std::rename(temp.constData(), target.constData()) != 0)
    fail("cannot replace it");
  if (!why.isEmpty()) {
    ::unlink(temp.constData());
    return Failure{why};
  }
  return Ok();
}

Result<> RenameOver(const QString& from, const QString& to) {
  if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
    return Failure{QStringLiteral("%1 cannot replace %2: %3")
                       .arg(from, to, QString::fromLocal8Bit(std::strerror(errno)))};
  return Ok();
}

}  // namespace platform
