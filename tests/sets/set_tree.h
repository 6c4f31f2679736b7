#pragma once
// Test helpers: a folder tree read from disk, and a working image store built on disk.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#include <map>
#include <vector>

#include "platform/system/atomic_file.h"

#include "sets/logic/set_file_system.h"
#include "sets/logic/set_layout.h"
#include "sets/logic/set_record.h"
#include "sets/logic/set_save.h"

namespace setstest {

// A plain file, told by the system itself: no link is followed, nothing is opened.
inline bool IsPlainFile(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// Every file (with its bytes), every folder (mapped to "<dir>"), every symbolic link (mapped
// to "<link> " and where it leads, never followed) and every pipe, socket or device (mapped to
// "<special>", never opened) below root, by relative path.
inline std::map<QString, QByteArray> Tree(const QString& root) {
  std::map<QString, QByteArray> tree;
  if (!QDir(root).exists()) return tree;
  QDirIterator it(root, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString rel = QDir(root).relativeFilePath(path);
    if (it.fileInfo().isSymLink()) {
      tree[rel] = "<link> " + QFile::symLinkTarget(path).toUtf8();
    } else if (it.fileInfo().isDir()) {
      tree[rel] = "<dir>";
    } else if (!IsPlainFile(path)) {
      tree[rel] = "<special>";
    } else {
      QFile f(path);
      f.open(QIODevice::ReadOnly);
      tree[rel] = f.readAll();
    }
  }
  return tree;
}

// Files only, leaving out hidden work folders: the store keeps its empty "SetN" folders whatever
// loop it holds.
inline std::map<QString, QByteArray> Files(const QString& root) {
  std::map<QString, QByteArray> files;
  for (auto& [rel, bytes] : Tree(root))
    if (bytes != "<dir>" && !rel.startsWith('.')) files[rel] = bytes;
  return files;
}

inline void Put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
}

// A symbolic link at `path` that leads to `target` (relative to the link's folder, or absolute).
inline bool Link(const QString& target, const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0;
}

// The record of a loop of `frames` frames of the site "ABC", refreshed every 7 minutes: frame n
// taken at 45000 + n hours.
inline sets::SetRecord LoopRecord(int frames) {
  sets::SetRecord r;
  r.SiteUrl = QStringLiteral("http://h/ridge/?product=N0R&site=ABC");
  r.SiteId = QStringLiteral("ABC");
  r.RefreshInterval = 7;
  r.ProcStage = static_cast<Integer>(frames);
  r.ImageCount = static_cast<Integer>(frames);
  for (int n = 1; n <= frames; ++n) {
    r.TabUsed[n] = 1;
    r.TabTimes[n] = 45000 + n / 24.0;
  }
  return r;
}

// What a save of the loop whose encoded record is `record` writes, between these folders.
inline sets::SaveContent ContentOf(const QString& store, const QString& root,
                                   const QString& journals, const QByteArray& record) {
  sets::SaveContent c;
  c.storeDir = store;
  c.setsRoot = root;
  c.journalDir = journals;
  c.record = record;
  c.tabUsed = sets::DecodeSetRecord(record).valueOr({}).TabUsed;
  return c;
}

// A loop tagged `tag` in dir: its overlays, frames 1..frames (each file's bytes name the tag,
// the frame and the file) and `record` named recordName.
inline void PutLoop(const QString& dir, const QString& tag, int frames, const QString& recordName,
                    const QByteArray& record) {
  for (const QString& name : sets::OverlayFileNames()) Put(dir + "/" + name, (tag + name).toUtf8());
  for (int n = 1; n <= frames; ++n)
    for (const QString& name : sets::FrameFileNames())
      Put(dir + QStringLiteral("/Set%1/").arg(n) + name,
          QStringLiteral("%1-%2-%3").arg(tag).arg(n).arg(name).toUtf8());
  Put(dir + "/" + recordName, record);
}

// The real disk without the flush to the device: the tests look at the files, not at the
// device, and a flush waits for every other program's writes.
struct QuickDisk : sets::DiskFileSystem {
  platform::Result<> flush(const QString&) override { return platform::Ok(); }
  platform::Result<> flushFile(const QString&) override { return platform::Ok(); }
};

// The quick disk that calls step() before each change it passes on: for tests that hold a change
// or count where it is made.
class SteppedDisk : public QuickDisk {
 public:
  platform::Result<> makeDir(const QString& path) override {
    step();
    return DiskFileSystem::makeDir(path);
  }
  platform::Result<> writeFile(const QString& path, const QByteArray& bytes) override {
    step();
    return DiskFileSystem::writeFile(path, bytes);
  }
  platform::Result<> removeFile(const QString& path) override {
    step();
    return DiskFileSystem::removeFile(path);
  }
  platform::Result<> removeDir(const QString& path) override {
    step();
    return DiskFileSystem::removeDir(path);
  }
  platform::Result<> rename(const QString& from, const QString& to) override {
    step();
    return DiskFileSystem::rename(from, to);
  }
  platform::Result<> removeIn(const sets::OpenFolder& in, const QString& name) override {
    step();
    return DiskFileSystem::removeIn(in, name);
  }
  platform::Result<> removeDirIn(const sets::OpenFolder& in, const QString& name) override {
    step();
    return DiskFileSystem::removeDirIn(in, name);
  }
  platform::Result<> renameIn(const sets::OpenFolder& from, const QString& name,
                              const sets::OpenFolder& to, const QString& newName) override {
    step();
    return DiskFileSystem::renameIn(from, name, to, newName);
  }
  platform::Result<> makeDirIn(const sets::OpenFolder& in, const QString& name) override {
    step();
    return DiskFileSystem::makeDirIn(in, name);
  }
  platform::Result<> copyFileIn(const sets::OpenFolder& from, const QString& name,
                                const sets::OpenFolder& to, const QString& newName) override {
    step();
    return DiskFileSystem::copyFileIn(from, name, to, newName);
  }
  platform::Result<> writeFileIn(const sets::OpenFolder& in, const QString& name,
                                 const QByteArray& bytes) override {
    step();
    return DiskFileSystem::writeFileIn(in, name, bytes);
  }

 protected:
  virtual void step() = 0;
};

inline const QString kNoSpace = QStringLiteral("No space left on device");

// Passes every change on to the disk, but kills the process at change number killAt (from 1):
// before it, or half way through a copy or a whole-file write (part of the copy in place, or
// part of the writer's temporary file beside the target). killAt 0 never kills; every run notes
// which changes are copies or writes, so that a first run counts the kill points.
// On a full disk (Space::Full) every change that needs a new block fails as the system's would:
// a new folder, a copy, a write; renames and removals go through.
class KillingFileSystem : public sets::DiskFileSystem {
 public:
  enum class At { Before, HalfWay };
  enum class Space { Free, Full };
  KillingFileSystem(int killAt = 0, At at = At::Before, Space space = Space::Free)
      : killAt_(killAt), at_(at), full_(space == Space::Full) {}
  // For each change so far: true for a copy or a write (which has a half-way point too).
  const std::vector<bool>& changes() const { return writes_; }

  platform::Result<> flush(const QString&) override { return platform::Ok(); }
  platform::Result<> flushFile(const QString&) override { return platform::Ok(); }
  platform::Result<> makeDir(const QString& path) override {
    step(false, {}, {});
    if (full_ && !isDir(path)) return NoSpace(path);
    return DiskFileSystem::makeDir(path);
  }
  platform::Result<> writeFile(const QString& path, const QByteArray& bytes) override {
    step(!full_, platform::TemporaryNameFor(path), bytes);
    if (full_) return NoSpace(path);
    return DiskFileSystem::writeFile(path, bytes);
  }
  platform::Result<> removeFile(const QString& path) override {
    step(false, {}, {});
    return DiskFileSystem::removeFile(path);
  }
  platform::Result<> removeDir(const QString& path) override {
    step(false, {}, {});
    return DiskFileSystem::removeDir(path);
  }
  platform::Result<> rename(const QString& from, const QString& to) override {
    step(false, {}, {});
    return DiskFileSystem::rename(from, to);
  }
  platform::Result<> removeIn(const sets::OpenFolder& in, const QString& name) override {
    step(false, {}, {});
    return DiskFileSystem::removeIn(in, name);
  }
  platform::Result<> removeDirIn(const sets::OpenFolder& in, const QString& name) override {
    step(false, {}, {});
    return DiskFileSystem::removeDirIn(in, name);
  }
  platform::Result<> renameIn(const sets::OpenFolder& from, const QString& name,
                              const sets::OpenFolder& to, const QString& newName) override {
    step(false, {}, {});
    return DiskFileSystem::renameIn(from, name, to, newName);
  }
  platform::Result<> makeDirIn(const sets::OpenFolder& in, const QString& name) override {
    step(false, {}, {});
    if (full_ && !kindIn(in, name)) return NoSpace(in.pathOf(name));
    return DiskFileSystem::makeDirIn(in, name);
  }
  platform::Result<> copyFileIn(const sets::OpenFolder& from, const QString& name,
                                const sets::OpenFolder& to, const QString& newName) override {
    step(!full_, to.pathOf(newName), ReadAll(from.pathOf(name)));
    if (full_) return NoSpace(to.pathOf(newName));
    return DiskFileSystem::copyFileIn(from, name, to, newName);
  }
  platform::Result<> writeFileIn(const sets::OpenFolder& in, const QString& name,
                                 const QByteArray& bytes) override {
    step(!full_, platform::TemporaryNameFor(in.pathOf(name)), bytes);
    if (full_) return NoSpace(in.pathOf(name));
    return DiskFileSystem::writeFileIn(in, name, bytes);
  }

 private:
  static platform::Failure NoSpace(const QString& path) {
    return {QStringLiteral("Writing \"%1\" failed: %2").arg(path, kNoSpace)};
  }
  static QByteArray ReadAll(const QString& path) {
    if (!IsPlainFile(path)) return {};  // a pipe is never waited on
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void step(bool write, const QString& partPath, const QByteArray& bytes) {
    writes_.push_back(write);
    if (static_cast<int>(writes_.size()) != killAt_) return;
    if (at_ == At::HalfWay && write) {
      QFile part(partPath);
      if (part.open(QIODevice::WriteOnly)) part.write(bytes.left(bytes.size() / 2));
    }
    raise(SIGKILL);
  }
  int killAt_;
  At at_;
  bool full_;
  std::vector<bool> writes_;
};

}  // namespace setstest
