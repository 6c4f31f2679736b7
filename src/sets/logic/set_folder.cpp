#include "sets/logic/set_folder.h"

#include <QDir>

#include "app/state/frames.h"
#include "app/logic/store_leftovers.h"
#include "sets/logic/set_layout.h"

namespace sets {

namespace {

QString Join(const QString& a, const QString& b) { return a + QLatin1Char('/') + b; }

bool IsOneOf(const QString& name, const QStringList& names) {
  const QString written = app::WrittenNameOf(name);
  return names.contains(written);
}

bool IsFrameDirName(const QString& name) {
  for (int n = 1; n <= app::MaxFrames; ++n)
    if (name == FrameDirName(n)) return true;
  return false;
}

}  // namespace

bool IsLoopFileName(const QString& name, const QStringList& recordNames) {
  return IsOneOf(name, OverlayFileNames() + recordNames);
}

namespace {

// A link in dir named like a loop's own file or frame folder.
bool IsLoopLinkName(const QString& name, const QStringList& recordNames) {
  return IsLoopFileName(name, recordNames) || IsFrameDirName(name);
}

}  // namespace

QStringList ForeignEntries(const SetFileSystem& fs, const QString& dir,
                           const QStringList& recordNames) {
  QStringList foreign;
  for (const QString& name : fs.files(dir))
    if (!IsLoopFileName(name, recordNames)) foreign << name;
  for (const QString& name : fs.links(dir))
    if (!IsLoopLinkName(name, recordNames)) foreign << name;
  for (const QString& sub : fs.dirs(dir)) {
    if (!IsFrameDirName(sub)) {
      foreign << sub + QLatin1Char('/');
      continue;
    }
    const QString frame = Join(dir, sub);
    for (const QString& name : fs.files(frame))
      if (!IsOneOf(name, FrameFileNames())) foreign << Join(sub, name);
    for (const QString& name : fs.links(frame))
      if (!IsOneOf(name, FrameFileNames())) foreign << Join(sub, name);
    for (const QString& inner : fs.dirs(frame)) foreign << Join(sub, inner) + QLatin1Char('/');
  }
  return foreign;
}

QStringList LoopLinks(const SetFileSystem& fs, const QString& dir, const QStringList& recordNames) {
  QStringList linked;
  for (const QString& name : fs.links(dir))
    if (IsLoopLinkName(name, recordNames)) linked << name;
  for (const QString& sub : fs.dirs(dir)) {
    if (!IsFrameDirName(sub)) continue;
    for (const QString& name : fs.links(Join(dir, sub)))
      if (IsOneOf(name, FrameFileNames())) linked << Join(sub, name);
  }
  return linked;
}

QString WhyLinked(const SetFileSystem& fs, const QString& dir, const QStringList& recordNames) {
  if (fs.isLink(dir))
    return QStringLiteral("The Set's Folder \"%1\" Is A Link To A Folder Elsewhere.")
        .arg(QDir::toNativeSeparators(dir));
  const QStringList linked = LoopLinks(fs, dir, recordNames);
  if (linked.isEmpty()) return {};
  return QStringLiteral("The Set's Folder \"%1\" Holds Links To Files Elsewhere: %2")
      .arg(QDir::toNativeSeparators(dir), linked.join(QStringLiteral(", ")));
}

platform::Result<SetRecord> ReadSetRecord(const SetFileSystem& fs, const QString& path) {
  const QString native = QDir::toNativeSeparators(path);
  if (fs.isLink(path))
    return platform::Failure{QStringLiteral("\"%1\" Is A Link, Not A Set Record.").arg(native)};
  // One byte more than a record tells a longer file from a whole record.
  const QByteArray bytes = fs.readUpTo(path, kSetRecordSize + 1);
  if (bytes.size() != kSetRecordSize)
    return platform::Failure{
        QStringLiteral("\"%1\" Is Not %2 Bytes Long.").arg(native).arg(kSetRecordSize)};
  auto decoded = DecodeSetRecord(bytes);
  if (!decoded) return platform::Failure{QStringLiteral("\"%1\": %2").arg(native, decoded.error())};
  return decoded;
}

platform::Result<bool> RemoveLoopFiles(SetFileSystem& fs, const QString& dir,
                                       const QStringList& recordNames) {
  // A link in the folder's place goes itself, never what it leads to.
  if (fs.isLink(dir)) {
    if (auto r = fs.removeFile(dir); !r) return platform::Failure{r.error()};
    return true;
  }
  if (!fs.isDir(dir)) return true;
  // The records first: from then on what is left is no set that could be listed or opened.
  for (const QString& name : recordNames)
    if (fs.isFile(Join(dir, name)) || fs.isLink(Join(dir, name)))
      if (auto r = fs.removeFile(Join(dir, name)); !r) return platform::Failure{r.error()};
  bool whole = true;
  for (const QString& name : fs.files(dir)) {
    if (!IsLoopFileName(name, recordNames)) {
      whole = false;
      continue;
    }
    if (auto r = fs.removeFile(Join(dir, name)); !r) return platform::Failure{r.error()};
  }
  // Links with the names of the loop's files or frame folders are removed as links.
  for (const QString& name : fs.links(dir)) {
    if (!IsLoopLinkName(name, recordNames)) {
      whole = false;
      continue;
    }
    if (auto r = fs.removeFile(Join(dir, name)); !r) return platform::Failure{r.error()};
  }
  for (const QString& sub : fs.dirs(dir)) {
    if (!IsFrameDirName(sub)) {
      whole = false;
      continue;
    }
    const QString frame = Join(dir, sub);
    bool frameWhole = fs.dirs(frame).isEmpty();
    for (const QString& name : fs.files(frame) + fs.links(frame)) {
      if (!IsOneOf(name, FrameFileNames())) {
        frameWhole = false;
        continue;
      }
      if (auto r = fs.removeFile(Join(frame, name)); !r) return platform::Failure{r.error()};
    }
    if (!frameWhole) {
      whole = false;
      continue;
    }
    if (auto r = fs.removeDir(frame); !r) return platform::Failure{r.error()};
  }
  if (!whole) return false;
  if (auto r = fs.removeDir(dir); !r) return platform::Failure{r.error()};
  return true;
}

}  // namespace sets
