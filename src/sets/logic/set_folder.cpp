#include "sets/logic/set_folder.h"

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

QStringList ForeignEntries(const SetFileSystem& fs, const QString& dir,
                           const QStringList& recordNames) {
  QStringList foreign;
  for (const QString& name : fs.files(dir))
    if (!IsLoopFileName(name, recordNames)) foreign << name;
  for (const QString& sub : fs.dirs(dir)) {
    if (!IsFrameDirName(sub)) {
      foreign << sub + QLatin1Char('/');
      continue;
    }
    const QString frame = Join(dir, sub);
    for (const QString& name : fs.files(frame))
      if (!IsOneOf(name, FrameFileNames())) foreign << Join(sub, name);
    for (const QString& inner : fs.dirs(frame)) foreign << Join(sub, inner) + QLatin1Char('/');
  }
  return foreign;
}

platform::Result<bool> RemoveLoopFiles(SetFileSystem& fs, const QString& dir,
                                       const QStringList& recordNames) {
  if (!fs.isDir(dir)) return true;
  // The records first: from then on what is left is no set that could be listed or opened.
  for (const QString& name : recordNames)
    if (fs.isFile(Join(dir, name)))
      if (auto r = fs.removeFile(Join(dir, name)); !r) return platform::Failure{r.error()};
  bool whole = true;
  for (const QString& name : fs.files(dir)) {
    if (!IsLoopFileName(name, recordNames)) {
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
    for (const QString& name : fs.files(frame)) {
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
