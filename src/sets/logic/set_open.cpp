#include "sets/logic/set_open.h"

#include <QDir>
#include <QJsonObject>

#include "app/state/frames.h"
#include "sets/logic/reload_record.h"
#include "sets/logic/set_folder.h"
#include "sets/logic/set_layout.h"
#include "sets/logic/sets_log.h"

namespace sets {

namespace {

QString Join(const QString& a, const QString& b) { return a + QLatin1Char('/') + b; }

// Every file of a loop, relative to its folder; the name, then the record, last.
QStringList LoopFiles() {
  QStringList files = OverlayFileNames();
  for (int n = 1; n <= app::MaxFrames; ++n)
    for (const QString& name : FrameFileNames()) files << Join(FrameDirName(n), name);
  files << LoopNameFileName() << CurrSetRecName();
  return files;
}

QString FrameDirOf(const QString& rel) {
  const int at = rel.indexOf(QLatin1Char('/'));
  return at < 0 ? QString() : rel.left(at);
}

QStringList StoreRecordNames() { return {CurrSetRecName(), LoopNameFileName()}; }

// False when a removal failed (not when the folder keeps files of the user's).
bool Discard(SetFileSystem& fs, const QString& dir) {
  const platform::Result<bool> removed = RemoveLoopFiles(fs, dir, StoreRecordNames());
  if (!removed || !*removed)
    qCWarning(lcSets) << "left behind:" << dir << (removed ? QString() : removed.error());
  return removed.ok();
}

// The three folders of an open and the files that come from the set.
struct Swap {
  QString store, staging, aside;
  QStringList staged;

  explicit Swap(const QJsonObject& j)
      : store(j.value(QStringLiteral("store")).toString()),
        staging(j.value(QStringLiteral("staging")).toString()),
        aside(j.value(QStringLiteral("aside")).toString()),
        staged(StringsOf(j.value(QStringLiteral("staged")))) {}

  // The folder of `rel` inside `top`, held open; its frame folder is never entered through a
  // link.
  static platform::Result<OpenFolder> FolderOf(const SetFileSystem& fs, const QString& top,
                                               const QString& rel) {
    platform::Result<OpenFolder> folder = fs.openFolder(top, LinkAtEnd::Follow);
    const QString sub = FrameDirOf(rel);
    if (!folder || sub.isEmpty()) return folder;
    return fs.openFolderIn(*folder, sub);
  }

  // Moves `rel` from one of the folders to another, making its frame folder when needed. The
  // move is made between the two folders held open: a link that takes a frame folder's place
  // is never moved through.
  static platform::Result<> Move(SetFileSystem& fs, const QString& from, const QString& to,
                                 const QString& rel) {
    const QString sub = FrameDirOf(rel);
    if (!sub.isEmpty() && !fs.isDir(Join(to, sub)))
      if (auto r = fs.makeDir(Join(to, sub)); !r) return r;
    const platform::Result<OpenFolder> source = FolderOf(fs, from, rel);
    if (!source) return platform::Failure{source.error()};
    const platform::Result<OpenFolder> target = FolderOf(fs, to, rel);
    if (!target) return platform::Failure{target.error()};
    const QString name = rel.mid(rel.lastIndexOf(QLatin1Char('/')) + 1);
    return fs.renameIn(*source, name, *target, name);
  }

  // From any state a step left, on to the set's files in the store; each step is taken once.
  platform::Result<> forward(SetFileSystem& fs) const {
    if (!fs.isDir(aside))
      if (auto r = fs.makeDir(aside); !r) return r;
    for (const QString& rel : LoopFiles()) {
      const bool fromSet = staged.contains(rel);
      if (fromSet && !fs.isFile(Join(staging, rel))) continue;  // moved in already
      if (fs.isFile(Join(store, rel)) && !fs.isFile(Join(aside, rel)))
        if (auto r = Move(fs, store, aside, rel); !r) return r;
      if (fromSet)
        if (auto r = Move(fs, staging, store, rel); !r) return r;
    }
    return platform::Ok();
  }

  // From any state a step left, back to the store's own files.
  platform::Result<> back(SetFileSystem& fs) const {
    const QStringList files = LoopFiles();
    for (auto it = files.crbegin(); it != files.crend(); ++it) {
      const QString& rel = *it;
      const bool inStore = fs.isFile(Join(store, rel));
      const bool movedIn = staged.contains(rel) && !fs.isFile(Join(staging, rel)) && inStore;
      if (movedIn)
        if (auto r = Move(fs, store, staging, rel); !r) return r;
      if (fs.isFile(Join(aside, rel)))
        if (auto r = Move(fs, aside, store, rel); !r) return r;
    }
    return platform::Ok();
  }

  bool clean(SetFileSystem& fs) const {
    const bool stagingGone = Discard(fs, staging);
    return Discard(fs, aside) && stagingGone;
  }
};

}  // namespace

platform::Result<SetRecord> CheckSetToOpen(const SetFileSystem& fs, const QString& recordPath,
                                           const KnownSite& isKnownSite) {
  const QString native = QDir::toNativeSeparators(recordPath);
  // Nothing is read through a link, nor from a pipe or a device: a set received from elsewhere
  // could lead to any file, and a pipe would hold the window up.
  const int slash = recordPath.lastIndexOf(QLatin1Char('/'));
  if (const QString why = WhyNotReadable(fs, recordPath.left(slash), {recordPath.mid(slash + 1)});
      !why.isEmpty())
    return platform::Failure{why};
  if (!fs.isFile(recordPath))
    return platform::Failure{QStringLiteral("File Does Not Exist...\r\n%1").arg(native)};
  auto decoded = ReadSetRecord(fs, recordPath);
  if (!decoded) return platform::Failure{decoded.error()};
  // The reload's checks take in the site address too.
  if (auto checked = CheckReloadRecord(*decoded, isKnownSite); !checked)
    return platform::Failure{
        QStringLiteral("\"%1\" Is Damaged:\r\n%2").arg(native, checked.error())};
  return decoded;
}

platform::Result<SetRecord> OpenSet(SetFileSystem& fs, const QString& recordPath,
                                    const QString& storeDir, const QString& journalDir,
                                    const KnownSite& isKnownSite) {
  auto checked = CheckSetToOpen(fs, recordPath, isKnownSite);
  if (!checked) return checked;
  const QString setDir = recordPath.left(recordPath.lastIndexOf(QLatin1Char('/')));
  if (fs.canonical(setDir) == fs.canonical(storeDir))
    return platform::Failure{QStringLiteral("The Working Image Store Is Not A Saved Set.")};

  // 1. The set's files, copied into the store's staging folder; the store is not touched yet.
  // The record is written from the bytes checked, last: a staging folder with its record is
  // whole.
  const QString staging = FreeName(fs, storeDir, QStringLiteral(".opening"));
  QStringList staged;
  auto stage = [&]() -> platform::Result<> {
    if (auto r = fs.makeDir(staging); !r) return r;
    for (const QString& rel : LoopFiles()) {
      if (rel == CurrSetRecName() || rel == LoopNameFileName()) continue;
      const QString from = Join(setDir, rel);
      const QString sub = FrameDirOf(rel);
      // Checked before; a link that came since is not followed either.
      if (fs.isLink(from) || (!sub.isEmpty() && fs.isLink(Join(setDir, sub))))
        return platform::Failure{
            QStringLiteral("\"%1\" Is A Link.").arg(QDir::toNativeSeparators(from))};
      if (!fs.isFile(from)) continue;
      if (!sub.isEmpty() && !fs.isDir(Join(staging, sub)))
        if (auto r = fs.makeDir(Join(staging, sub)); !r) return r;
      if (auto r = fs.copyFile(from, Join(staging, rel)); !r) return r;
      staged << rel;
    }
    if (auto r = WriteLoopName(fs, staging, LoopNameOfRecord(recordPath)); !r) return r;
    staged << LoopNameFileName();
    if (auto r = fs.writeFile(Join(staging, CurrSetRecName()), EncodeSetRecord(*checked)); !r)
      return r;
    staged << CurrSetRecName();
    return platform::Ok();
  };
  if (auto r = stage(); !r) {
    Discard(fs, staging);
    return platform::Failure{r.error()};
  }

  // 2. The journal names every file that moves; then the swap (the store is a working copy of
  // the set, which stays whole on the disk: no flush).
  QJsonObject data;
  data.insert(QStringLiteral("kind"), QStringLiteral("open"));
  data.insert(QStringLiteral("store"), storeDir);
  data.insert(QStringLiteral("staging"), staging);
  data.insert(QStringLiteral("aside"), FreeName(fs, storeDir, QStringLiteral(".previous")));
  data.insert(QStringLiteral("staged"), ToJson(staged));
  const Swap swap(data);
  const auto journal = WriteJournal(fs, journalDir, data);
  if (!journal) {
    Discard(fs, staging);
    return platform::Failure{journal.error()};
  }
  if (auto r = swap.forward(fs); !r) {
    if (auto back = swap.back(fs); !back) {
      // The journal stays: the next start finishes the open.
      qCWarning(lcSets) << "could not move back:" << back.error();
      return platform::Failure{
          QStringLiteral("%1\r\nThe Open Is Finished When Cumulor Starts Again.").arg(r.error())};
    }
    swap.clean(fs);
    (void)fs.removeFile(journal->path);
    return platform::Failure{r.error()};
  }
  // The earlier loop's files go a moment later: their removal waits on the disk.
  LeaveWorkFolders(fs, *journal, [&] { return swap.clean(fs); });
  return checked;
}

bool RemoveOpenWork(SetFileSystem& fs, const Journal& journal) {
  return Swap(journal.data).clean(fs);
}

bool RecoverOpen(SetFileSystem& fs, const Journal& journal) {
  const Swap swap(journal.data);
  if (swap.store.isEmpty() || swap.staging.isEmpty() || swap.aside.isEmpty()) return false;
  if (auto r = swap.forward(fs); !r) {
    qCWarning(lcSets) << "an interrupted open could not be finished:" << r.error();
    if (auto back = swap.back(fs); !back) return false;
  }
  swap.clean(fs);
  return true;
}

QStringList RecoverOldOpenFolders(SetFileSystem& fs, const QString& storeDir) {
  QStringList work;
  for (const QString& name : fs.dirs(storeDir))
    if (name.startsWith(QStringLiteral(".opening")) || name.startsWith(QStringLiteral(".previous")))
      work << name;
  if (work.isEmpty()) return {};
  // Older versions moved the store's files aside, then the copies in, without a journal: while
  // both folders still hold files the swap was under way, and the store's own files go back.
  auto holdsFiles = [&](const QString& prefix) {
    for (const QString& name : work) {
      if (!name.startsWith(prefix)) continue;
      for (const QString& rel : LoopFiles())
        if (fs.isFile(Join(Join(storeDir, name), rel))) return true;
    }
    return false;
  };
  if (holdsFiles(QStringLiteral(".opening")) && holdsFiles(QStringLiteral(".previous"))) {
    for (const QString& name : work) {
      if (!name.startsWith(QStringLiteral(".previous"))) continue;
      const QString aside = Join(storeDir, name);
      for (const QString& rel : LoopFiles()) {
        if (!fs.isFile(Join(aside, rel))) continue;
        if (fs.isFile(Join(storeDir, rel))) (void)fs.removeFile(Join(storeDir, rel));
        if (auto r = Swap::Move(fs, aside, storeDir, rel); !r)
          qCWarning(lcSets) << "an older open's file was not put back:" << r.error();
      }
    }
  }
  QStringList removed;
  for (const QString& name : work) {
    Discard(fs, Join(storeDir, name));
    removed << Join(storeDir, name);
  }
  return removed;
}

}  // namespace sets
