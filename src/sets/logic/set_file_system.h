#pragma once
// The file operations that saving, opening, packing and deleting sets are made of, behind one
// small interface, so that tests can make the n-th operation fail and then look at the disk.
// Paths use "/".
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/system/result.h"

namespace sets {

class SetFileSystem {
 public:
  virtual ~SetFileSystem() = default;

  // Queries: never fail, never change anything. isFile and isDir follow a link at the end of
  // the path; isLink tells a symbolic link (whatever it leads to, or nothing) from the rest.
  virtual bool isFile(const QString& path) const = 0;
  virtual bool isDir(const QString& path) const = 0;
  virtual bool isLink(const QString& path) const = 0;
  // Names of the files (not folders, not links) directly inside dir, sorted; empty when dir is
  // missing.
  virtual QStringList files(const QString& dir) const = 0;
  // Names of the folders (not links to folders) directly inside dir, sorted.
  virtual QStringList dirs(const QString& dir) const = 0;
  // Names of the symbolic links directly inside dir, sorted: never listed as files or folders,
  // so that nothing that walks a folder goes through one.
  virtual QStringList links(const QString& dir) const = 0;
  virtual QByteArray read(const QString& path) const = 0;
  // At most `most` bytes from the start of a plain file, never through a link at the end of
  // the path; empty when it cannot be read.
  virtual QByteArray readUpTo(const QString& path, qint64 most) const = 0;
  // The path with every link and "." or ".." resolved; the path itself when it does not exist.
  virtual QString canonical(const QString& path) const = 0;

  // Brings what was written below dir to the disk before a rename makes it the live copy.
  virtual void flush(const QString& /*dir*/) {}
  // Brings one file and the folder entry that names it to the disk, so that a power cut after
  // the call finds the file whole: a journal, before the first step it describes.
  virtual platform::Result<> flushFile(const QString& /*path*/) { return platform::Ok(); }

  // Changes: each is one operation that a test can make fail.
  virtual platform::Result<> makeDir(const QString& path) = 0;  // one level; may exist
  virtual platform::Result<> copyFile(const QString& from, const QString& to) = 0;  // to missing
  virtual platform::Result<> writeFile(const QString& path, const QByteArray& bytes) = 0;
  virtual platform::Result<> removeFile(const QString& path) = 0;
  virtual platform::Result<> removeDir(const QString& path) = 0;  // an empty folder
  // A file or a folder; the target must not exist.
  virtual platform::Result<> rename(const QString& from, const QString& to) = 0;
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
  platform::Result<> makeDir(const QString& path) override;
  platform::Result<> copyFile(const QString& from, const QString& to) override;
  platform::Result<> writeFile(const QString& path, const QByteArray& bytes) override;
  platform::Result<> removeFile(const QString& path) override;
  platform::Result<> removeDir(const QString& path) override;
  platform::Result<> rename(const QString& from, const QString& to) override;
  void flush(const QString& dir) override;
  platform::Result<> flushFile(const QString& path) override;
};

// Passes every operation to another file system, but makes change number failAt (counted from
// 1) fail without doing anything; 0 never fails. For tests and fault drills.
class FailingFileSystem : public SetFileSystem {
 public:
  FailingFileSystem(SetFileSystem& inner, int failAt) : inner_(inner), failAt_(failAt) {}
  int changes() const { return changes_; }  // changes asked for so far
  bool failed() const { return failed_; }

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
  void flush(const QString& dir) override { inner_.flush(dir); }
  platform::Result<> flushFile(const QString& path) override { return inner_.flushFile(path); }
  platform::Result<> makeDir(const QString& path) override;
  platform::Result<> copyFile(const QString& from, const QString& to) override;
  platform::Result<> writeFile(const QString& path, const QByteArray& bytes) override;
  platform::Result<> removeFile(const QString& path) override;
  platform::Result<> removeDir(const QString& path) override;
  platform::Result<> rename(const QString& from, const QString& to) override;

 private:
  bool fails();
  SetFileSystem& inner_;
  int failAt_;
  int changes_ = 0;
  bool failed_ = false;
};

// Removes a folder with every file and folder inside it, deepest first; stops at the first
// failure. A missing folder is no failure. A link (in the folder's place or inside it) is removed
// itself: nothing it leads to is touched.
platform::Result<> RemoveTree(SetFileSystem& fs, const QString& dir);

// A name in dir that does not exist yet: dir + "/" + stem, then stem + "-2", "-3" ...
QString FreeName(const SetFileSystem& fs, const QString& dir, const QString& stem);

}  // namespace sets
