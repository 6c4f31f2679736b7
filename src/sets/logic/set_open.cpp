#include "sets/logic/set_open.h"

#include <QDir>
#include <QJsonObject>

#include <optional>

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

  // The folder of `rel` inside `top`, held open: the store may be reached through a link, its
  // work folders and frame folders never are.
  platform::Result<OpenFolder> FolderOf(const SetFileSystem& fs, const QString& top,
                                        const QString& rel) const {
    platform::Result<OpenFolder> folder =
        fs.openFolder(top, top == store ? LinkAtEnd::Follow : LinkAtEnd::Refuse);
    const QString sub = FrameDirOf(rel);
    if (!folder || sub.isEmpty()) return folder;
    return fs.openFolderIn(*folder, sub);
  }

  // Moves `rel` from one of the folders to another, making its frame folder when needed. The
  // move is made between the two folders held open: a link that takes a frame folder's place
  // is never moved through, nor a folder made through one.
  platform::Result<> Move(SetFileSystem& fs, const QString& from, const QString& to,
                          const QString& rel) const {
    const QString sub = FrameDirOf(rel);
    if (!sub.isEmpty()) {
      const platform::Result<OpenFolder> top = FolderOf(fs, to, QString());
      if (!top) return platform::Failure{top.error()};
      if (!fs.kindIn(*top, sub))
        if (auto r = fs.makeDirIn(*top, sub); !r) return r;
    }
    const platform::Result<OpenFolder> source = FolderOf(fs, from, rel);
    if (!source) return platform::Failure{source.error()};
    const platform::Result<OpenFolder> target = FolderOf(fs, to, rel);
    if (!target) return platform::Failure{target.error()};
    const QString name = rel.mid(rel.lastIndexOf(QLatin1Char('/')) + 1);
    return fs.renameIn(*source, name, *target, name);
  }

  // From any state a step left, on to the set's files in the store; each step is taken once.
  platform::Result<> forward(SetFileSystem& fs) const {
    if (!fs.isDir(aside) && !fs.isLink(aside)) {
      const platform::Result<OpenFolder> top = fs.openFolder(store, LinkAtEnd::Follow);
      if (!top) return platform::Failure{top.error()};
      if (auto r = fs.makeDirIn(*top, aside.mid(aside.lastIndexOf(QLatin1Char('/')) + 1)); !r)
        return r;
    }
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
  // whole. The set's folder, its frame folders and the staging folder are held open: a link
  // that takes the place of one of them after the checks is never read from or written through.
  const QString staging = FreeName(fs, storeDir, QStringLiteral(".opening"));
  const QString stagingName = staging.mid(staging.lastIndexOf(QLatin1Char('/')) + 1);
  QStringList staged;
  bool made = false;
  auto stage = [&]() -> platform::Result<> {
    const platform::Result<OpenFolder> set = fs.openFolder(setDir, LinkAtEnd::Refuse);
    if (!set) return platform::Failure{set.error()};
    const platform::Result<OpenFolder> store = fs.openFolder(storeDir, LinkAtEnd::Follow);
    if (!store) return platform::Failure{store.error()};
    if (auto r = fs.makeDirIn(*store, stagingName); !r) return r;
    made = true;
    const platform::Result<OpenFolder> into = fs.openFolderIn(*store, stagingName);
    if (!into) return platform::Failure{into.error()};
    auto isLink = [&](const QString& rel) {
      return platform::Failure{
          QStringLiteral("\"%1\" Is A Link.").arg(QDir::toNativeSeparators(Join(setDir, rel)))};
    };
    auto copy = [&](const OpenFolder& from, const OpenFolder& to, const QString& rel,
                    const QString& name) -> platform::Result<bool> {
      const std::optional<EntryKind> kind = fs.kindIn(from, name);
      if (!kind || *kind == EntryKind::Folder || *kind == EntryKind::MountPoint) return false;
      if (*kind == EntryKind::Link) return isLink(rel);  // checked before; not followed either
      if (auto r = fs.copyFileIn(from, name, to, name); !r) return platform::Failure{r.error()};
      staged << rel;
      return true;
    };
    for (const QString& name : OverlayFileNames())
      if (auto r = copy(*set, *into, name, name); !r) return platform::Failure{r.error()};
    for (int n = 1; n <= app::MaxFrames; ++n) {
      const QString sub = FrameDirName(n);
      const std::optional<EntryKind> kind = fs.kindIn(*set, sub);
      if (kind == EntryKind::Link) return isLink(sub);
      if (kind != EntryKind::Folder && kind != EntryKind::MountPoint) continue;
      const platform::Result<OpenFolder> from = fs.openFolderIn(*set, sub);
      if (!from) return platform::Failure{from.error()};
      std::optional<OpenFolder> to;
      for (const QString& name : FrameFileNames()) {
        const std::optional<EntryKind> file = fs.kindIn(*from, name);
        if (!file || *file == EntryKind::Folder || *file == EntryKind::MountPoint) continue;
        if (!to) {
          if (auto r = fs.makeDirIn(*into, sub); !r) return r;
          platform::Result<OpenFolder> opened = fs.openFolderIn(*into, sub);
          if (!opened) return platform::Failure{opened.error()};
          to = std::move(opened).value();
        }
        if (auto r = copy(*from, *to, Join(sub, name), name); !r)
          return platform::Failure{r.error()};
      }
    }
    if (auto r =
            fs.writeFileIn(*into, LoopNameFileName(), EncodeLoopName(LoopNameOfRecord(recordPath)));
        !r)
      return r;
    staged << LoopNameFileName();
    if (auto r = fs.writeFileIn(*into, CurrSetRecName(), EncodeSetRecord(*checked)); !r) return r;
    staged << CurrSetRecName();
    return platform::Ok();
  };
  if (auto r = stage(); !r) {
    if (made) Discard(fs, staging);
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
    const Swap inStore(QJsonObject{{QStringLiteral("store"), storeDir}});
    for (const QString& name : work) {
      if (!name.startsWith(QStringLiteral(".previous"))) continue;
      const QString aside = Join(storeDir, name);
      for (const QString& rel : LoopFiles()) {
        if (!fs.isFile(Join(aside, rel))) continue;
        if (fs.isFile(Join(storeDir, rel))) (void)fs.removeFile(Join(storeDir, rel));
        if (auto r = inStore.Move(fs, aside, storeDir, rel); !r)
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
