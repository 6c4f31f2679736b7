/*
 * Carries out the file operations a set store needs on the real disk, and wraps them in a file
 * system that fails on a chosen change. Path-based calls go through Qt where that is enough, and
 * through POSIX where a link must not be followed or a target must not be replaced. The calls
 * ending in In work relative to an OpenFolder, so the checks and the changes act on the same
 * opened folder even if its path is renamed in between. RemoveTree builds on them: it opens the
 * parent, classifies the entry without following links, and empties folders deepest first,
 * refusing at mount points.
 */
#include "sets/logic/set_file_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/graphics/load_picture.h"
#include "platform/system/atomic_file.h"
#include "platform/system/bounded_read.h"
#include "platform/system/disk_flush.h"

#include <dirent.h>
#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace sets {

// An OpenFolder owns one descriptor: -1 means none, and any other value is closed here.
OpenFolder::~OpenFolder() {
  if (handle_ >= 0) ::close(handle_);
}

// The moved-from folder is left holding -1, so only the new owner closes the descriptor.
OpenFolder::OpenFolder(OpenFolder&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), path_(std::move(other.path_)) {}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
  // Moving a folder onto itself does nothing; otherwise the old descriptor is closed before the
  // other one is taken.
  if (this != &other) {
    if (handle_ >= 0) ::close(handle_);
    handle_ = std::exchange(other.handle_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

namespace {

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// When why is empty, the ": why" part is left off the message.
platform::Failure Failed(const QString& what, const QString& path, const QString& why = {}) {
  QString text = QStringLiteral("%1 \"%2\" failed").arg(what, Native(path));
  if (!why.isEmpty()) text += QStringLiteral(": ") + why;
  return {text};
}

// Must be called right after the failing call, before anything else can change errno.
QString SystemWhy() { return QString::fromLocal8Bit(std::strerror(errno)); }

QStringList Entries(const QString& dir, QDir::Filters filter) {
  QDir d(dir);
  // A missing folder lists as empty instead of failing; hidden entries are included and names come
  // sorted.
  if (!d.exists()) return {};
  return d.entryList(filter | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

bool DiskFileSystem::isFile(const QString& path) const { return QFileInfo(path).isFile(); }
bool DiskFileSystem::isDir(const QString& path) const { return QFileInfo(path).isDir(); }

bool DiskFileSystem::isLink(const QString& path) const { return QFileInfo(path).isSymLink(); }

QStringList DiskFileSystem::files(const QString& dir) const {
  // NoSymLinks keeps links out of files() and dirs(); links() lists them on its own.
  return Entries(dir, QDir::Files | QDir::NoSymLinks);
}
QStringList DiskFileSystem::dirs(const QString& dir) const {
  return Entries(dir, QDir::Dirs | QDir::NoSymLinks);
}

QStringList DiskFileSystem::links(const QString& dir) const {
  // System takes links that lead nowhere too.
  QStringList found;
  // Each entry is tested with isLink, which does not follow it, so links to files and to folders
  // are both listed.
  for (const QString& name : Entries(dir, QDir::AllEntries | QDir::System))
    if (isLink(dir + QLatin1Char('/') + name)) found << name;
  return found;
}

QByteArray DiskFileSystem::read(const QString& path) const {
  // No file of a set is larger than its largest picture may be.
  const platform::Result<QByteArray> whole =
      platform::ReadWholeFile(path, platform::kMaxPictureFileBytes);
  // A failed read gives an empty array, the same as an empty file.
  return whole ? *whole : QByteArray();
}

QByteArray DiskFileSystem::readUpTo(const QString& path, qint64 most) const {
  const platform::Result<platform::FileStart> start = platform::ReadFileStart(path, most);
  // Callers ask for one byte more than they expect, so a longer file shows as a longer result; a
  // failure reads as empty.
  return start ? start->bytes : QByteArray();
}

QString DiskFileSystem::canonical(const QString& path) const {
  const QString c = QFileInfo(path).canonicalFilePath();
  // canonicalFilePath is empty for a path that does not exist; the cleaned absolute path is used
  // then, with its links unresolved.
  return c.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : c;
}

namespace {

// O_DIRECTORY makes opening anything other than a folder fail, and O_CLOEXEC keeps the descriptor
// out of child processes.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// Opening a link with O_NOFOLLOW fails with ELOOP, which is reported as a link instead of a system
// message.
QString OpenFolderWhy() { return errno == ELOOP ? QStringLiteral("it is a link") : SystemWhy(); }

}  // namespace

platform::Result<OpenFolder> DiskFileSystem::openFolder(const QString& path,
                                                        LinkAtEnd atEnd) const {
  // Refuse adds O_NOFOLLOW, which applies only to the last name; links earlier in the path are
  // still followed.
  const int flags = kFolderFlags | (atEnd == LinkAtEnd::Refuse ? O_NOFOLLOW : 0);
  const int fd = ::open(QFile::encodeName(path).constData(), flags);
  if (fd < 0) return Failed(QStringLiteral("Opening the folder"), path, OpenFolderWhy());
  return OpenFolder(fd, path);
}

platform::Result<OpenFolder> DiskFileSystem::openFolderIn(const OpenFolder& in,
                                                          const QString& name) const {
  // The name is opened relative to the held folder and never through a link.
  const int fd =
      ::openat(in.handle(), QFile::encodeName(name).constData(), kFolderFlags | O_NOFOLLOW);
  if (fd < 0) return Failed(QStringLiteral("Opening the folder"), in.pathOf(name), OpenFolderWhy());
  return OpenFolder(fd, in.pathOf(name));
}

std::optional<EntryKind> DiskFileSystem::kindIn(const OpenFolder& in, const QString& name) const {
  // AT_SYMLINK_NOFOLLOW describes a link itself, and AT_NO_AUTOMOUNT keeps the query from
  // triggering an automount. Any failure, such as a name removed meanwhile, gives nothing.
  struct statx entry {};
  if (::statx(in.handle(), QFile::encodeName(name).constData(),
              AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE, &entry) != 0)
    return std::nullopt;
  const mode_t mode = entry.stx_mode;
  if (S_ISLNK(mode)) return EntryKind::Link;
  if (S_ISREG(mode)) return EntryKind::File;
  if (!S_ISDIR(mode)) return EntryKind::Special;
  // When the kernel reports the mount-root attribute, that attribute alone decides between a mount
  // point and a plain folder.
  if (entry.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT)
    return (entry.stx_attributes & STATX_ATTR_MOUNT_ROOT) ? EntryKind::MountPoint
                                                          : EntryKind::Folder;
  // Systems that cannot tell a mount's root: another device is another file system.
  struct stat folder {};
  // A device differing from the parent's marks the root of another mount. If fstat fails, the
  // entry counts as a plain folder.
  if (::fstat(in.handle(), &folder) == 0 &&
      folder.st_dev != makedev(entry.stx_dev_major, entry.stx_dev_minor))
    return EntryKind::MountPoint;
  return EntryKind::Folder;
}

platform::Result<> DiskFileSystem::mayUse(const OpenFolder& in, FolderUse use) const {
  // Asked of the folder held open, as this process's user (root may do anything but write to a
  // drive mounted read-only).
  const int mode = use == FolderUse::Read ? R_OK | X_OK : R_OK | W_OK | X_OK;
  // AT_EACCESS checks with the effective user and group, and "." asks about the open folder
  // itself.
  if (::faccessat(in.handle(), ".", mode, AT_EACCESS) != 0) return platform::Failure{SystemWhy()};
  return platform::Ok();
}

std::vector<FolderEntry> DiskFileSystem::entries(const OpenFolder& in) const {
  std::vector<FolderEntry> found;
  // The listing reads from a handle of its own, from the start, and closes it.
  const int copy = ::fcntl(in.handle(), F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return found;
  DIR* dir = ::fdopendir(copy);
  // fdopendir does not take the descriptor when it fails, so it is closed here.
  if (!dir) {
    ::close(copy);
    return found;
  }
  ::rewinddir(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const QString name = QFile::decodeName(entry->d_name);
    if (name == QLatin1String(".") || name == QLatin1String("..")) continue;
    // Each entry is classified with kindIn instead of the listing's own type field; an entry that
    // vanishes before that is dropped.
    if (const std::optional<EntryKind> kind = kindIn(in, name)) found.push_back({name, *kind});
  }
  ::closedir(dir);
  // Sorted by QString comparison, so callers walk the entries in a stable order.
  std::sort(found.begin(), found.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return found;
}

platform::Result<> DiskFileSystem::makeDir(const QString& path) {
  // A folder already there is taken as it is; a link there is not, whatever it leads to:
  // what is moved into the folder would go where the link points.
  const QByteArray name = QFile::encodeName(path);
  struct stat st {};
  // lstat does not follow a link, so a link to a folder is seen as a link and refused.
  if (::lstat(name.constData(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return platform::Ok();
    return Failed(QStringLiteral("Creating the folder"), path,
                  S_ISLNK(st.st_mode) ? QStringLiteral("it is a link")
                                      : QStringLiteral("it is not a folder"));
  }
  // Mode 0777 is narrowed by the process umask. Only one level is made; a missing parent makes
  // mkdir fail.
  if (::mkdir(name.constData(), 0777) != 0)
    return Failed(QStringLiteral("Creating the folder"), path, SystemWhy());
  return platform::Ok();
}

platform::Result<> DiskFileSystem::flush(const QString& dir) {
  // The staging tree's own files and folders, all at once: a save makes a set live only after
  // they are on the disk, whatever other programs have written meanwhile.
  if (const platform::Result<> flushed = platform::FlushTreeToDisk(dir); !flushed)
    return Failed(QStringLiteral("Bringing to the disk"), dir, flushed.error());
  return platform::Ok();
}

platform::Result<> DiskFileSystem::flushFile(const QString& path) {
  // The file and its parent folder are both flushed, the folder so that the file's name entry
  // reaches the disk too.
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
  // rmdir removes only an empty folder, and the message then carries no reason.
  if (!QDir().rmdir(path)) return Failed(QStringLiteral("Removing the folder"), path);
  return platform::Ok();
}

platform::Result<> DiskFileSystem::rename(const QString& from, const QString& to) {
  const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
  // Whatever lies at the target stays, a link that leads nowhere too.
  if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
      0)
    return platform::Ok();
  if (errno == EEXIST) return Failed(QStringLiteral("Renaming to"), to, "it exists");
  // EINVAL or ENOSYS mean the kernel or file system does not support RENAME_NOREPLACE; only then
  // does the fallback below run.
  if (errno != EINVAL && errno != ENOSYS)
    return Failed(QStringLiteral("Renaming"), from, SystemWhy());
  // File systems that cannot refuse to replace: look first, without following a link.
  struct stat there {};
  // lstat does not follow the target, so a link there counts as existing even when it leads
  // nowhere.
  if (::lstat(target.constData(), &there) == 0)
    return Failed(QStringLiteral("Renaming to"), to, "it exists");
  if (::rename(source.constData(), target.constData()) != 0)
    return Failed(QStringLiteral("Renaming"), from, SystemWhy());
  return platform::Ok();
}

platform::Result<> DiskFileSystem::removeIn(const OpenFolder& in, const QString& name) {
  // Flag 0 removes only entries that are not folders; a link is removed itself, not what it leads
  // to.
  if (::unlinkat(in.handle(), QFile::encodeName(name).constData(), 0) != 0)
    return Failed(QStringLiteral("Deleting"), in.pathOf(name), SystemWhy());
  return platform::Ok();
}

platform::Result<> DiskFileSystem::removeDirIn(const OpenFolder& in, const QString& name) {
  // AT_REMOVEDIR removes only an empty folder.
  if (::unlinkat(in.handle(), QFile::encodeName(name).constData(), AT_REMOVEDIR) != 0)
    return Failed(QStringLiteral("Removing the folder"), in.pathOf(name), SystemWhy());
  return platform::Ok();
}

platform::Result<> DiskFileSystem::renameIn(const OpenFolder& from, const QString& name,
                                            const OpenFolder& to, const QString& newName) {
  const QByteArray source = QFile::encodeName(name), target = QFile::encodeName(newName);
  if (::renameat2(from.handle(), source.constData(), to.handle(), target.constData(),
                  RENAME_NOREPLACE) == 0)
    return platform::Ok();
  if (errno == EEXIST)
    return Failed(QStringLiteral("Renaming to"), to.pathOf(newName), "it exists");
  if (errno != EINVAL && errno != ENOSYS)
    return Failed(QStringLiteral("Renaming"), from.pathOf(name), SystemWhy());
  // File systems that cannot refuse to replace: look first.
  if (kindIn(to, newName))
    return Failed(QStringLiteral("Renaming to"), to.pathOf(newName), "it exists");
  if (::renameat(from.handle(), source.constData(), to.handle(), target.constData()) != 0)
    return Failed(QStringLiteral("Renaming"), from.pathOf(name), SystemWhy());
  return platform::Ok();
}

namespace {

// Writes all of bytes to fd; false (errno set) when it cannot.
bool WriteAll(int fd, const char* bytes, qint64 size) {
  for (qint64 done = 0; done < size;) {
    const ssize_t put = ::write(fd, bytes + done, static_cast<std::size_t>(size - done));
    // An interrupted write is retried, and a short write goes on from where it stopped.
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // A write that stores nothing gets ENOSPC, so the caller's message has a reason.
      if (put == 0) errno = ENOSPC;
      return false;
    }
    done += put;
  }
  return true;
}

// The plain file `name` of the open folder, opened to read as every file read back is (see
// platform::PlainFile). -1 and why when it cannot be read.
int OpenPlainIn(const OpenFolder& in, const QString& name, QString& why) {
  // The descriptor is released to the caller, who must close it.
  platform::PlainFile file(in.handle(), name);
  why = file.why();
  return file.release();
}

// O_CREAT with O_EXCL fails when anything already has the name, a link included, so no existing
// entry is written to.
constexpr int kNewFileFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW;

}  // namespace

platform::Result<> DiskFileSystem::makeDirIn(const OpenFolder& in, const QString& name) {
  // An existing name fails here, unlike makeDir, which takes an existing folder as it is.
  if (::mkdirat(in.handle(), QFile::encodeName(name).constData(), 0777) != 0)
    return Failed(QStringLiteral("Creating the folder"), in.pathOf(name), SystemWhy());
  return platform::Ok();
}

platform::Result<> DiskFileSystem::copyFileIn(const OpenFolder& from, const QString& name,
                                              const OpenFolder& to, const QString& newName) {
  // A plain copy, flushed with the rest of the staging folder before it goes live.
  QString why;
  const int in = OpenPlainIn(from, name, why);
  if (in < 0) return Failed(QStringLiteral("Reading"), from.pathOf(name), why);
  const QByteArray target = QFile::encodeName(newName);
  // Mode 0666 is narrowed by umask, and the copy never takes over an existing target.
  const int out = ::openat(to.handle(), target.constData(), kNewFileFlags, 0666);
  if (out < 0) {
    why = SystemWhy();
    ::close(in);
    return Failed(QStringLiteral("Copying to"), to.pathOf(newName), why);
  }
  // Copies in 64 KiB chunks; a read interrupted by a signal is retried.
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // Only the message of the Failure is kept; the loop stops at the first error.
      why = Failed(QStringLiteral("Reading"), from.pathOf(name), SystemWhy()).why;
      break;
    }
    if (got == 0) break;
    if (!WriteAll(out, buffer, got)) {
      why = Failed(QStringLiteral("Copying to"), to.pathOf(newName), SystemWhy()).why;
      break;
    }
  }
  ::close(in);
  // A failure to close is reported only when nothing failed before, so the first reason is the one
  // given.
  if (::close(out) != 0 && why.isEmpty())
    why = Failed(QStringLiteral("Copying to"), to.pathOf(newName), SystemWhy()).why;
  if (!why.isEmpty()) {
    ::unlinkat(to.handle(), target.constData(), 0);
    return platform::Failure{why};
  }
  return platform::Ok();
}

platform::Result<> DiskFileSystem::writeFileIn(const OpenFolder& in, const QString& name,
                                               const QByteArray& bytes) {
  // Written under a writer's temporary name beside it (one a start takes for a leftover), then
  // renamed into place: a kill leaves the old file or the new one. Inside a staging folder that
  // is flushed as a whole before it goes live.
  const QByteArray target = QFile::encodeName(name);
  struct stat existing {};
  const bool exists =
      ::fstatat(in.handle(), target.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
  // Only a plain file may be replaced; a link or any other entry at the name is refused with its
  // reason.
  if (exists && !S_ISREG(existing.st_mode))
    return Failed(QStringLiteral("Writing"), in.pathOf(name),
                  S_ISLNK(existing.st_mode) ? QStringLiteral("it is a link")
                                            : QStringLiteral("it is not a plain file"));
  QByteArray temp;
  int fd = -1;
  // Up to 16 temporary names are tried. Only a name clash (EEXIST) moves on to the next name; any
  // other failure to open ends the write.
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = QFile::encodeName(platform::TemporaryNameFor(name));
    fd = ::openat(in.handle(), temp.constData(), kNewFileFlags, 0666);
    if (fd < 0 && errno != EEXIST)
      return Failed(QStringLiteral("Writing"), in.pathOf(name), SystemWhy());
  }
  // All 16 names were taken, and errno still holds EEXIST from the last try.
  if (fd < 0) return Failed(QStringLiteral("Writing"), in.pathOf(name), SystemWhy());
  QString why;
  // The replaced file's mode bits go onto the temporary file, so the rename keeps its permissions;
  // a new file gets 0666 less the umask.
  if (!WriteAll(fd, bytes.constData(), bytes.size()) ||
      (exists && ::fchmod(fd, existing.st_mode & 07777) != 0))
    why = SystemWhy();
  if (::close(fd) != 0 && why.isEmpty()) why = SystemWhy();
  if (why.isEmpty() &&
      ::renameat(in.handle(), temp.constData(), in.handle(), target.constData()) != 0)
    why = SystemWhy();
  if (!why.isEmpty()) {
    ::unlinkat(in.handle(), temp.constData(), 0);
    return Failed(QStringLiteral("Writing"), in.pathOf(name), why);
  }
  return platform::Ok();
}

// Counts the calls that change the disk. Only the failAt_-th one fails and sets failed_; every
// other one goes through to inner_. With failAt_ 3, the third change fails and the fourth goes
// through.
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
platform::Result<> FailingFileSystem::writeFile(const QString& path, const QByteArray& bytes) {
  FAIL_OR(writeFile(path, bytes));
}
platform::Result<> FailingFileSystem::removeFile(const QString& path) { FAIL_OR(removeFile(path)); }
platform::Result<> FailingFileSystem::removeDir(const QString& path) { FAIL_OR(removeDir(path)); }
platform::Result<> FailingFileSystem::rename(const QString& from, const QString& to) {
  FAIL_OR(rename(from, to));
}
platform::Result<> FailingFileSystem::removeIn(const OpenFolder& in, const QString& name) {
  FAIL_OR(removeIn(in, name));
}
platform::Result<> FailingFileSystem::removeDirIn(const OpenFolder& in, const QString& name) {
  FAIL_OR(removeDirIn(in, name));
}
platform::Result<> FailingFileSystem::renameIn(const OpenFolder& from, const QString& name,
                                               const OpenFolder& to, const QString& newName) {
  FAIL_OR(renameIn(from, name, to, newName));
}
platform::Result<> FailingFileSystem::makeDirIn(const OpenFolder& in, const QString& name) {
  FAIL_OR(makeDirIn(in, name));
}
platform::Result<> FailingFileSystem::copyFileIn(const OpenFolder& from, const QString& name,
                                                 const OpenFolder& to, const QString& newName) {
  FAIL_OR(copyFileIn(from, name, to, newName));
}
platform::Result<> FailingFileSystem::writeFileIn(const OpenFolder& in, const QString& name,
                                                  const QByteArray& bytes) {
  FAIL_OR(writeFileIn(in, name, bytes));
}

#undef FAIL_OR

QString MountPointWhy(const QString& path) {
  return QStringLiteral("\"%1\" Is A Folder Where Another Drive Is Mounted: It Cannot Be Removed.")
      .arg(Native(path));
}

namespace {

// Empties the open folder, deepest first.
platform::Result<> EmptyFolder(SetFileSystem& fs, const OpenFolder& folder) {
  // Removes entry by entry through the open folder. A mount point anywhere below stops the removal
  // before anything inside it is touched, and what was removed up to then stays removed.
  for (const FolderEntry& entry : fs.entries(folder)) {
    switch (entry.kind) {
      case EntryKind::MountPoint:
        return platform::Failure{MountPointWhy(folder.pathOf(entry.name))};
      case EntryKind::Folder: {
        const platform::Result<OpenFolder> sub = fs.openFolderIn(folder, entry.name);
        if (!sub) return platform::Failure{sub.error()};
        if (auto r = EmptyFolder(fs, *sub); !r) return r;
        // A subfolder is emptied through its own handle and then removed by name from this folder.
        if (auto r = fs.removeDirIn(folder, entry.name); !r) return r;
        break;
      }
      default:
        // Files, links and special entries are unlinked, and links are not followed.
        if (auto r = fs.removeIn(folder, entry.name); !r) return r;
    }
  }
  return platform::Ok();
}

}  // namespace

std::pair<QString, QString> SplitPath(const QString& path) {
  // "a/b/c" gives ("a/b", "c"), "/c" gives ("/", "c") and "c" gives (".", "c"); a trailing slash
  // leaves an empty name.
  const int slash = path.lastIndexOf(QLatin1Char('/'));
  if (slash < 0) return {QStringLiteral("."), path};
  return {slash == 0 ? QStringLiteral("/") : path.left(slash), path.mid(slash + 1)};
}

platform::Result<> RemoveTree(SetFileSystem& fs, const QString& dir) {
  const auto [parentPath, name] = SplitPath(dir);
  // A missing parent or a missing entry counts as already removed.
  if (!fs.isDir(parentPath)) return platform::Ok();
  // Links in the parent's path are followed; only the last name is checked without following.
  const platform::Result<OpenFolder> parent = fs.openFolder(parentPath, LinkAtEnd::Follow);
  if (!parent) return platform::Failure{parent.error()};
  const std::optional<EntryKind> kind = fs.kindIn(*parent, name);
  if (!kind) return platform::Ok();
  switch (*kind) {
    case EntryKind::Link:
      // A link at dir is removed itself, never what it leads to.
      return fs.removeIn(*parent, name);
    case EntryKind::MountPoint:
      return platform::Failure{MountPointWhy(dir)};
    case EntryKind::Folder:
      break;
    default:
      return Failed(QStringLiteral("Removing the folder"), dir, QStringLiteral("it is no folder"));
  }
  const platform::Result<OpenFolder> folder = fs.openFolderIn(*parent, name);
  if (!folder) return platform::Failure{folder.error()};
  if (auto r = EmptyFolder(fs, *folder); !r) return r;
  return fs.removeDirIn(*parent, name);
}

QString FreeName(const SetFileSystem& fs, const QString& dir, const QString& stem) {
  QString path = dir + QLatin1Char('/') + stem;
  // The first try has no number, the second "-2": with "x" and "x-2" taken, the answer is dir/x-3.
  // A link that leads nowhere still counts as taken, through isLink.
  for (int n = 2; fs.isFile(path) || fs.isDir(path) || fs.isLink(path); ++n)
    path = dir + QLatin1Char('/') + stem + QStringLiteral("-%1").arg(n);
  return path;
}

}  // namespace sets
