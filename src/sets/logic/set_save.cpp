#include "sets/logic/set_save.h"

#include <QDir>

#include "sets/logic/set_folder.h"
#include "sets/logic/set_layout.h"
#include "sets/logic/sets_log.h"

namespace sets {

namespace {

QString Join(const QString& a, const QString& b) { return a + QLatin1Char('/') + b; }

QString DirOf(const QString& path) {
  const int at = path.lastIndexOf(QLatin1Char('/'));
  return at < 0 ? QString() : path.left(at);
}

bool Within(const QString& inner, const QString& outer) {
  return inner == outer || inner.startsWith(outer + QLatin1Char('/'));
}

void Discard(SetFileSystem& fs, const QString& dir, const SavePlace& place) {
  const platform::Result<bool> removed =
      RemoveLoopFiles(fs, dir, SetRecordNames(place.name) << place.recordFile);
  if (!removed || !*removed)
    qCWarning(lcSets) << "left behind:" << dir << (removed ? QString() : removed.error());
}

}  // namespace

QString WhyNotReplaced(const SetFileSystem& fs, const QString& target, const QString& name,
                       const QString& recordFile) {
  const QString native = QDir::toNativeSeparators(target);
  if (fs.isFile(target))
    return QStringLiteral("\"%1\" Is A File, Not An Image Set.\r\nNothing Was Changed.")
        .arg(native);
  if (!fs.isDir(target)) return {};
  QStringList records = SetRecordNames(name);
  if (!recordFile.isEmpty()) records << recordFile;
  QStringList foreign = ForeignEntries(fs, target, records);
  if (foreign.isEmpty()) return {};
  const int shown = 5;
  const qsizetype more = foreign.size() - shown;
  if (more > 0) foreign = foreign.mid(0, shown) << QStringLiteral("... (%1 more)").arg(more);
  return QStringLiteral(
             "The Folder \"%1\" Is Not The Image Set \"%2\":\r\nIt Holds Files That Are Not "
             "Part Of A Set:\r\n%3\r\nNothing Was Changed. Choose Another Name Or Folder.")
      .arg(native, name, foreign.join(QStringLiteral(", ")));
}

namespace {

// Copies the loop into the new folder `to`; the record goes last.
platform::Result<> FillSetDir(SetFileSystem& fs, const QString& to, const QString& recordFile,
                              const SaveContent& c) {
  if (auto r = fs.makeDir(to); !r) return r;
  for (const QString& name : OverlayFileNames()) {
    const QString from = Join(c.storeDir, name);
    if (!fs.isFile(from)) continue;  // a layer never downloaded stays missing
    if (auto r = fs.copyFile(from, Join(to, name)); !r) return r;
  }
  for (int n = 1; n <= kFrames; ++n) {
    if (c.tabUsed[static_cast<std::size_t>(n)] != 1) continue;
    const QString frame = Join(to, FrameDirName(n));
    if (auto r = fs.makeDir(frame); !r) return r;
    for (const QString& name : FrameFileNames()) {
      const QString from = Join(Join(c.storeDir, FrameDirName(n)), name);
      if (!fs.isFile(from)) continue;
      if (auto r = fs.copyFile(from, Join(frame, name)); !r) return r;
    }
  }
  return fs.writeFile(Join(to, recordFile), c.record);
}

}  // namespace

platform::Result<SavePlace> ResolveSavePlace(const SetFileSystem& fs, const QString& setPath,
                                             const QString& setFile) {
  SavePlace place;
  place.recordFile = setFile;
  place.name = SetNameOfRecordFile(setFile);
  QString why;
  if (!IsValidSetName(place.name, &why)) return platform::Failure{why};
  if (fs.isFile(setPath)) {
    place.exists = true;
    place.parent = DirOf(DirOf(setPath));  // <parent>/<name>/<name>.sis
  } else {
    place.parent = DirOf(setPath);
  }
  if (place.parent.isEmpty() || !fs.isDir(place.parent))
    return platform::Failure{QStringLiteral("The Folder \"%1\" Does Not Exist.")
                                 .arg(QDir::toNativeSeparators(place.parent))};
  return place;
}

platform::Result<> SaveSet(SetFileSystem& fs, const SavePlace& place, const SaveContent& content) {
  QString why;
  if (!IsValidSetName(place.name, &why)) return platform::Failure{why};
  const QString target = place.setDir();
  const QString store = fs.canonical(content.storeDir);
  const QString where = Join(fs.canonical(place.parent), place.name);
  if (Within(where, store) || Within(store, where))
    return platform::Failure{
        QStringLiteral("A Set Cannot Be Saved Into The Working Image Store Itself.")};
  if (!content.setsRoot.isEmpty() && Within(fs.canonical(content.setsRoot), where))
    return platform::Failure{
        QStringLiteral("A Set Cannot Replace The Folder Of The Saved Sets \"%1\".")
            .arg(QDir::toNativeSeparators(content.setsRoot))};
  if (const QString why = WhyNotReplaced(fs, target, place.name, place.recordFile); !why.isEmpty())
    return platform::Failure{why};

  const QString staging = FreeName(fs, place.parent, QStringLiteral(".%1.saving").arg(place.name));
  if (auto r = FillSetDir(fs, staging, place.recordFile, content); !r) {
    Discard(fs, staging, place);
    return r;
  }

  fs.flush(staging);
  QString old;
  if (fs.isDir(target)) {
    old = FreeName(fs, place.parent, QStringLiteral(".%1.old").arg(place.name));
    if (auto r = fs.rename(target, old); !r) {
      Discard(fs, staging, place);
      return r;
    }
  }
  if (auto r = fs.rename(staging, target); !r) {
    if (!old.isEmpty()) {
      if (auto back = fs.rename(old, target); !back)
        return platform::Failure{QStringLiteral("%1; the old set was kept as \"%2\"")
                                     .arg(r.error(), QDir::toNativeSeparators(old))};
    }
    Discard(fs, staging, place);
    return r;
  }
  if (!old.isEmpty()) {
    // The new set is in place; an old copy that will not go only costs space.
    Discard(fs, old, place);
  }
  return platform::Ok();
}

}  // namespace sets
