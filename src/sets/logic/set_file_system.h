#pragma once
// The file operations that saving, opening, packing and deleting sets are made of, behind one
// small interface, so that tests can make the n-th operation fail and then look at the disk.
// Paths use "/".
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

#include "platform/system/result.h"

namespace sets {

// What an entry of a folder is; a link is never followed to tell.
enum class EntryKind {
  File,        // a plain file
  Folder,      // a folder of the same mount as the folder that holds it
  MountPoint,  // a folder where another file system is mounted: it can never be removed
  Link,        // a symbolic link, whatever it leads to
  Special,     // a pipe, a socket or a device
};

struct FolderEntry {
  QString name;
  EntryKind kind;
};

// A folder held open: what is done inside it through the handle stays in that folder, even when
// its path is renamed or swapped for a link meanwhile. Closed when it goes.
class OpenFolder {
 public:
  OpenFolder() = default;
  OpenFolder(int handle, QString path) : handle_(handle), path_(std::move(path)) {}
  ~OpenFolder();
  OpenFolder(OpenFolder&& other) noexcept;
  OpenFolder& operator=(OpenFolder&& other) noexcept;
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  int handle() const { return handle_; }
  // The path it was opened by, for messages: nothing is reached through it.
  const QString& path() const { return path_; }
  QString pathOf(const QString& name) const { return path_ + QLatin1Char('/') + name; }

 private:
  int handle_ = -1;
  QString path_;
};

// Whether a link at the end of a path is followed.
enum class LinkAtEnd { Refuse, Follow };

// What a folder is used for: its entries listed and looked at (Read), or also made, renamed and
// removed (Change).
enum class FolderUse { Read, Change };

class SetFileSystem {
 public:
  virtual ~SetFileSystem() = default;

  // Queries: never fail, never change anything. isFile and isDir follow a link at the end of
  // the path; isLink tells a symbolic link (whatever it leads to, or nothing) from the rest.
  virtual bool isFile(const QString& path) const = 0;
  virtual bool isDir(const QString& path) const = 0;
  virtual bool isLink(const QString& path) const = 0;
  // Names of the plain files (not folders, links, pipes or devices) directly inside dir, sorted;
  // empty when dir is missing.
  virtual QStringList files(const QString& dir) const = 0;
  // Names of the folders (not links to folders) directly inside dir, sorted.
  virtual QStringList dirs(const QString& dir) const = 0;
  // Names of the symbolic links directly inside dir, sorted: never listed as files or folders,
  // so that nothing that walks a folder goes through one.
  virtual QStringList links(const QString& dir) const = 0;
  // Reads open a plain file only: never through a link at the end of the path, and a pipe or a
  // device is never waited on nor read. The whole file; empty when it cannot be read.
  virtual QByteArray read(const QString& path) const = 0;
  // At most `most` bytes from the start of the file; empty when it cannot be read.
  virtual QByteArray readUpTo(const QString& path, qint64 most) const = 0;
  // The path with every link and "." or ".." resolved; the path itself when it does not exist.
  virtual QString canonical(const QString& path) const = 0;

  // Folders held open, for work that must stay inside one folder. The folder at path: a link at
  // its end is followed only when asked (the place a set lies in may be reached through one; a
  // set's own folder never is); fails when it is missing or no folder.
  virtual platform::Result<OpenFolder> openFolder(const QString& path, LinkAtEnd atEnd) const = 0;
  // The folder `name` directly inside `in`, never through a link.
  virtual platform::Result<OpenFolder> openFolderIn(const OpenFolder& in,
                                                    const QString& name) const = 0;
  // Every entry of the open folder (hidden ones too) with its kind, sorted by name.
  virtual std::vector<FolderEntry> entries(const OpenFolder& in) const = 0;
  // The kind of the entry `name` directly inside `in`; nothing when there is none.
  virtual std::optional<EntryKind> kindIn(const OpenFolder& in, const QString& name) const = 0;
  // Whether this process may use the open folder so (its user's permissions, a drive mounted
  // read-only); when it may not, the system's words ("Permission denied").
  virtual platform::Result<> mayUse(const OpenFolder& /*in*/, FolderUse /*use*/) const {
    return platform::Ok();
  }

  // Brings what was written below dir to the disk before a rename makes it the live copy; a
  // failure says why, and the change must not go on as if it were there.
  virtual platform::Result<> flush(const QString& /*dir*/) { return platform::Ok(); }
  // Brings one file and the folder entry that names it to the disk, so that a power cut after
  // the call finds the file whole: a journal, before the first step it describes.
  virtual platform::Result<> flushFile(const QString& /*path*/) { return platform::Ok(); }

  // Changes: each is one operation that a test can make fail.
  virtual platform::Result<> makeDir(const QString& path) = 0;  // one level; may exist
  virtual platform::Result<> writeFile(const QString& path, const QByteArray& bytes) = 0;
  virtual platform::Result<> removeFile(const QString& path) = 0;
  virtual platform::Result<> removeDir(const QString& path) = 0;  // an empty folder
  // A file or a folder; nothing may lie at the target, not even a link that leads nowhere.
  virtual platform::Result<> rename(const QString& from, const QString& to) = 0;
  // Changes inside open folders: the entry `name` of `in` (a file, a link, a pipe or a device;
  // never a folder) goes; an empty folder `name` of `in` goes; the entry `name` of `from`
  // becomes `newName` of `to` (which must not exist).
  virtual platform::Result<> removeIn(const OpenFolder& in, const QString& name) = 0;
  virtual platform::Result<> removeDirIn(const OpenFolder& in, const QString& name) = 0;
  virtual platform::Result<> renameIn(const OpenFolder& from, const QString& name,
                                      const OpenFolder& to, const QString& newName) = 0;
  // Writes inside open folders, never through a link: a new folder `name` in `in` (fails when
  // anything has that name); a copy of the plain file `name` of `from` as the new file `newName`
  // of `to`; the whole file `name` of `in`, written beside it and renamed into place (a plain
  // file there is replaced).
  virtual platform::Result<> makeDirIn(const OpenFolder& in, const QString& name) = 0;
  virtual platform::Result<> copyFileIn(const OpenFolder& from, const QString& name,
                                        const OpenFolder& to, const QString& newName) = 0;
  virtual platform::Result<> writeFileIn(const OpenFolder& in, const QString& name,
                                         const QByteArray& bytes) = 0;
};

// The real disk.
class DiskFileSystem : public SetFileSystem {
 public:
  bool isFile(const QString& path) const override;
  bool isDir(const QString& path) const override;
  bool isLink(const QString& path) const override;
  QStringList files(const QString& dir) const override;
  QStringList dirs(const QString& dir) const override;
  QStringList links(const QString& dir) const override;
  QByteArray read(const QString& path) const override;
  QByteArray readUpTo(const QString& path, qint64 most) const override;
  QString canonical(const QString& path) const override;
  platform::Result<OpenFolder> openFolder(const QString& path, LinkAtEnd atEnd) const override;
  platform::Result<OpenFolder> openFolderIn(const OpenFolder& in,
                                            const QString& name) const override;
  std::vector<FolderEntry> entries(const OpenFolder& in) const override;
  std::optional<EntryKind> kindIn(const OpenFolder& in, const QString& name) const override;
  platform::Result<> mayUse(const OpenFolder& in, FolderUse use) const override;
  platform::Result<> makeDir(const QString& path) override;
  platform::Result<> writeFile(const QString& path, const QByteArray& bytes) override;
  platform::Result<> removeFile(const QString& path) override;
  platform::Result<> removeDir(const QString& path) override;
  platform::Result<> rename(const QString& from, const QString& to) override;
  platform::Result<> removeIn(const OpenFolder& in, const QString& name) override;
  platform::Result<> removeDirIn(const OpenFolder& in, const QString& name) override;
  platform::Result<> renameIn(const OpenFolder& from, const QString& name, const OpenFolder& to,
                              const QString& newName) override;
  platform::Result<> makeDirIn(const OpenFolder& in, const QString& name) override;
  platform::Result<> copyFileIn(const OpenFolder& from, const QString& name, const OpenFolder& to,
                                const QString& newName) override;
  platform::Result<> writeFileIn(const OpenFolder& in, const QString& name,
                                 const QByteArray& bytes) override;
  platform::Result<> flush(const QString& dir) override;
  platform::Result<> flushFile(const QString& path) override;
};

// Passes every operation to another file system; the base of those that change a few.
class ForwardingFileSystem : public SetFileSystem {
 public:
  explicit ForwardingFileSystem(SetFileSystem& inner) : inner_(inner) {}

  bool isFile(const QString& path) const override { return inner_.isFile(path); }
  bool isDir(const QString& path) const override { return inner_.isDir(path); }
  bool isLink(const QString& path) const override { return inner_.isLink(path); }
  QStringList files(const QString& dir) const override { return inner_.files(dir); }
  QStringList dirs(const QString& dir) const override { return inner_.dirs(dir); }
  QStringList links(const QString& dir) const override { return inner_.links(dir); }
  QByteArray read(const QString& path) const override { return inner_.read(path); }
  QByteArray readUpTo(const QString& path, qint64 most) const override {
    return inner_.readUpTo(path, most);
  }
  QString canonical(const QString& path) const override { return inner_.canonical(path); }
  platform::Result<OpenFolder> openFolder(const QString& path, LinkAtEnd atEnd) const override {
    return inner_.openFolder(path, atEnd);
  }
  platform::Result<OpenFolder> openFolderIn(const OpenFolder& in,
                                            const QString& name) const override {
    return inner_.openFolderIn(in, name);
  }
  std::vector<FolderEntry> entries(const OpenFolder& in) const override {
    return inner_.entries(in);
  }
  std::optional<EntryKind> kindIn(const OpenFolder& in, const QString& name) const override {
    return inner_.kindIn(in, name);
  }
  platform::Result<> mayUse(const OpenFolder& in, FolderUse use) const override {
    return inner_.mayUse(in, use);
  }
  platform::Result<> flush(const QString& dir) override { return inner_.flush(dir); }
  platform::Result<> flushFile(const QString& path) override { return inner_.flushFile(path); }
  platform::Result<> makeDir(const QString& path) override { return inner_.makeDir(path); }
  platform::Result<> writeFile(const QString& path, const QByteArray& bytes) override {
    return inner_.writeFile(path, bytes);
  }
  platform::Result<> removeFile(const QString& path) override { return inner_.removeFile(path); }
  platform::Result<> removeDir(const QString& path) override { return inner_.removeDir(path); }
  platform::Result<> rename(const QString& from, const QString& to) override {
    return inner_.rename(from, to);
  }
  platform::Result<> removeIn(const OpenFolder& in, const QString& name) override {
    return inner_.removeIn(in, name);
  }
  platform::Result<> removeDirIn(const OpenFolder& in, const QString& name) override {
    return inner_.removeDirIn(in, name);
  }
  platform::Result<> renameIn(const OpenFolder& from, const QString& name, const OpenFolder& to,
                              const QString& newName) override {
    return inner_.renameIn(from, name, to, newName);
  }
  platform::Result<> makeDirIn(const OpenFolder& in, const QString& name) override {
    return inner_.makeDirIn(in, name);
  }
  platform::Result<> copyFileIn(const OpenFolder& from, const QString& name, const OpenFolder& to,
                                const QString& newName) override {
    return inner_.copyFileIn(from, name, to, newName);
  }
  platform::Result<> writeFileIn(const OpenFolder& in, const QString& name,
                                 const QByteArray& bytes) override {
    return inner_.writeFileIn(in, name, bytes);
  }

 protected:
  SetFileSystem& inner_;
};

// Passes every operation to another file system, but makes change number failAt (counted from
// 1) fail without doing anything; 0 never fails. For tests and fault drills.
class FailingFileSystem : public ForwardingFileSystem {
 public:
  FailingFileSystem(SetFileSystem& inner, int failAt)
      : ForwardingFileSystem(inner), failAt_(failAt) {}
  int changes() const { return changes_; }  // changes asked for so far
  bool failed() const { return failed_; }

  platform::Result<> makeDir(const QString& path) override;
  platform::Result<> writeFile(const QString& path, const QByteArray& bytes) override;
  platform::Result<> removeFile(const QString& path) override;
  platform::Result<> removeDir(const QString& path) override;
  platform::Result<> rename(const QString& from, const QString& to) override;
  platform::Result<> removeIn(const OpenFolder& in, const QString& name) override;
  platform::Result<> removeDirIn(const OpenFolder& in, const QString& name) override;
  platform::Result<> renameIn(const OpenFolder& from, const QString& name, const OpenFolder& to,
                              const QString& newName) override;
  platform::Result<> makeDirIn(const OpenFolder& in, const QString& name) override;
  platform::Result<> copyFileIn(const OpenFolder& from, const QString& name, const OpenFolder& to,
                                const QString& newName) override;
  platform::Result<> writeFileIn(const OpenFolder& in, const QString& name,
                                 const QByteArray& bytes) override;

 private:
  bool fails();
  int failAt_;
  int changes_ = 0;
  bool failed_ = false;
};

// The folder that holds path, and the last name of path: "/a/b/c" is "/a/b" and "c".
std::pair<QString, QString> SplitPath(const QString& path);

// Why the folder at path stays: another drive is mounted there.
QString MountPointWhy(const QString& path);

// Removes a folder with everything inside it, deepest first, from handles: each folder is opened
// once, never through a link, and its entries are removed inside it. Stops at the first failure.
// A missing folder is no failure. A link (in the folder's place or inside it) is removed itself:
// nothing it leads to is touched. A folder where another drive is mounted is never entered:
// the removal stops there with a failure that says so. A plain file, a pipe or a device at dir
// is no folder: it stays, and the answer says so.
platform::Result<> RemoveTree(SetFileSystem& fs, const QString& dir);

// A name in dir that does not exist yet: dir + "/" + stem, then stem + "-2", "-3" ...
QString FreeName(const SetFileSystem& fs, const QString& dir, const QString& stem);

}  // namespace sets
