#include "sets/logic/set_save.h"

#include <QDir>
#include <QJsonObject>
#include <QRegularExpression>

#include <map>

#include "sets/logic/reload_record.h"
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

QStringList RecordNamesOf(const SavePlace& place) {
  return SetRecordNames(place.name) << place.recordFile;
}

// The folders of a save and what it writes, as its journal holds them.
struct Replace {
  QString target, staging, aside, recordFile, store;
  QStringList records;
  QByteArray record;
  std::optional<LoopName> loopName;

  explicit Replace(const QJsonObject& j)
      : target(j.value(QStringLiteral("target")).toString()),
        staging(j.value(QStringLiteral("staging")).toString()),
        aside(j.value(QStringLiteral("aside")).toString()),
        recordFile(j.value(QStringLiteral("recordFile")).toString()),
        store(j.value(QStringLiteral("store")).toString()),
        records(StringsOf(j.value(QStringLiteral("records")))),
        record(BytesOfHex(j.value(QStringLiteral("record")))) {
    if (j.contains(QStringLiteral("loopPath")))
      loopName = LoopName{j.value(QStringLiteral("loopPath")).toString(),
                          j.value(QStringLiteral("loopFile")).toString()};
  }

  // False when a removal failed (not when the folder keeps files of the user's).
  bool discard(SetFileSystem& fs, const QString& dir) const {
    const platform::Result<bool> removed = RemoveLoopFiles(fs, dir, records);
    if (!removed || !*removed)
      qCWarning(lcSets) << "left behind:" << dir << (removed ? QString() : removed.error());
    return removed.ok();
  }

  // The set written stands in its place: the loop takes the set's name. False when the name
  // could not be written (the journal then stays for the next start).
  bool nameLoop(SetFileSystem& fs) const {
    if (!loopName || store.isEmpty()) return true;
    if (fs.readUpTo(target + QLatin1Char('/') + recordFile, record.size() + 1) != record)
      return true;
    if (auto r = SyncLoopName(fs, store, *loopName); !r) {
      qCWarning(lcSets) << "the loop's name was not kept:" << r.error();
      return false;
    }
    return true;
  }
};

}  // namespace

QString WhyNotReplaced(const SetFileSystem& fs, const QString& target, const QString& name,
                       const QString& recordFile, SiteCheck site) {
  const QString native = QDir::toNativeSeparators(target);
  const QString unchanged = QStringLiteral("\r\nNothing Was Changed.");
  // The first few names, and how many more: the message stays within its window.
  auto some = [](QStringList names) {
    const int shown = 3;
    const qsizetype more = names.size() - shown;
    if (more > 0) names = names.mid(0, shown) << QStringLiteral("%1 More").arg(more);
    return names.join(QStringLiteral(", "));
  };
  // A link is never saved through, nor moved aside: what it leads to is not the set's.
  if (fs.isLink(target))
    return QStringLiteral("\"%1\"\r\nIs A Link, Not The Folder Of An Image Set.").arg(native) +
           unchanged;
  if (fs.isFile(target))
    return QStringLiteral("\"%1\"\r\nIs A File, Not An Image Set.").arg(native) + unchanged;
  if (!fs.isDir(target)) return {};
  QStringList records = SetRecordNames(name);
  if (!recordFile.isEmpty() && !records.contains(recordFile)) records << recordFile;
  // A folder this user may not look into may hold anything.
  if (const QStringList unreadable = UnreadableFolders(fs, target); !unreadable.isEmpty())
    return unreadable.join(QStringLiteral("\r\n")) + unchanged;
  if (const QStringList linked = LoopLinks(fs, target, records); !linked.isEmpty())
    return QStringLiteral("The Folder \"%1\"\r\nHolds Links To Files Elsewhere: %2")
               .arg(native, some(linked)) +
           unchanged;
  if (const QStringList foreign = ForeignEntries(fs, target, records); !foreign.isEmpty())
    return QStringLiteral("The Folder \"%1\"\r\nHolds Files That Are Not A Set's: %2")
               .arg(native, some(foreign)) +
           unchanged;
  // Names alone make no set: the folder is the program's only when its record is a set record.
  QStringList held = fs.files(target);
  for (const QString& sub : fs.dirs(target)) held << sub + QLatin1Char('/');
  if (held.isEmpty()) return {};  // an empty folder holds nothing to lose
  QStringList present;
  for (const QString& record : records)
    if (fs.isFile(Join(target, record))) present << record;
  if (present.isEmpty())
    return QStringLiteral("The Folder \"%1\"\r\nHolds No Set Record \"%2\", Only: %3")
               .arg(native, records.first(), some(held)) +
           unchanged;
  for (const QString& record : present) {
    const auto read = ReadSetRecord(fs, Join(target, record));
    if (!read)
      return QStringLiteral("The Folder \"%1\" Is No Image Set:\r\n\"%2\" Is Not A Set Record.")
                 .arg(native, record) +
             unchanged;
    if (site == SiteCheck::Whole && !ParseSiteUrl(read->SiteUrl.trimmed()))
      return QStringLiteral(
                 "The Folder \"%1\" Is No Whole Set:\r\n\"%2\" Names No Radar Server Or "
                 "Product.")
                 .arg(native, record) +
             unchanged;
  }
  return {};
}

namespace {

// Whether the store's entry of a loop's file is copied: a file is; so are a link, a pipe and a
// device, whose copy then fails without following or reading them. A file that is missing (or a
// folder in its place) is passed over.
bool Copied(const std::optional<EntryKind>& kind) {
  return kind && *kind != EntryKind::Folder && *kind != EntryKind::MountPoint;
}

// Copies the loop into the new folder `name` of `parent`; the record goes last. Everything is
// made and written from folders held open, never through a link: what takes a name meanwhile
// (a link at the new folder's name, a link in the place of the store's frame folder) is never
// written through or read from. made: the new folder was made.
platform::Result<> FillSetDir(SetFileSystem& fs, const OpenFolder& parent, const QString& name,
                              const QString& recordFile, const SaveContent& c, bool& made) {
  const platform::Result<OpenFolder> store = fs.openFolder(c.storeDir, LinkAtEnd::Follow);
  if (!store) return platform::Failure{store.error()};
  if (auto r = fs.makeDirIn(parent, name); !r) return r;
  made = true;
  const platform::Result<OpenFolder> to = fs.openFolderIn(parent, name);
  if (!to) return platform::Failure{to.error()};
  for (const QString& file : OverlayFileNames()) {
    if (!Copied(fs.kindIn(*store, file))) continue;  // a layer never downloaded stays missing
    if (auto r = fs.copyFileIn(*store, file, *to, file); !r) return r;
  }
  for (int n = 1; n <= app::MaxFrames; ++n) {
    if (c.tabUsed[n] != 1) continue;
    const QString sub = FrameDirName(n);
    if (auto r = fs.makeDirIn(*to, sub); !r) return r;
    const platform::Result<OpenFolder> frame = fs.openFolderIn(*to, sub);
    if (!frame) return platform::Failure{frame.error()};
    const std::optional<EntryKind> kind = fs.kindIn(*store, sub);
    if (!kind) continue;
    const platform::Result<OpenFolder> from = fs.openFolderIn(*store, sub);
    if (!from) return platform::Failure{from.error()};
    for (const QString& file : FrameFileNames()) {
      if (!Copied(fs.kindIn(*from, file))) continue;
      if (auto r = fs.copyFileIn(*from, file, *frame, file); !r) return r;
    }
  }
  return fs.writeFileIn(*to, recordFile, c.record);
}

QString NameOf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

}  // namespace

bool IsOwnRecordPath(const SetFileSystem& fs, const QString& path) {
  if (!fs.isFile(path) && !fs.isLink(path)) return false;
  const QString dir = DirOf(path);
  const QString file = path.mid(dir.size() + 1);
  if (!file.endsWith(QStringLiteral(".sis"), Qt::CaseInsensitive)) return false;
  return dir.mid(dir.lastIndexOf(QLatin1Char('/')) + 1) == SetNameOfRecordFile(file);
}

QString SetDirOfPath(const SetFileSystem& fs, const QString& path) {
  if (IsOwnRecordPath(fs, path)) return DirOf(path);
  return path.endsWith(QStringLiteral(".sis"), Qt::CaseInsensitive) ? path.left(path.size() - 4)
                                                                    : QString();
}

platform::Result<SavePlace> ResolveSavePlace(const SetFileSystem& fs, const QString& setPath,
                                             const QString& setFile) {
  SavePlace place;
  // A name is used without blanks at either end, wherever it is typed.
  place.name = SetNameOfRecordFile(setFile).trimmed();
  place.recordFile = place.name + setFile.mid(SetNameOfRecordFile(setFile).size());
  QString why;
  if (!IsValidSetName(place.name, &why)) return platform::Failure{why};
  const QString chosen = setPath.mid(DirOf(setPath).size() + 1);
  if (SetNameOfRecordFile(chosen).trimmed() != place.name)
    return platform::Failure{
        QStringLiteral("The File Name \"%1\" Does Not Name The Set \"%2\".\r\nNothing Was Changed.")
            .arg(chosen, place.name)};
  if (IsOwnRecordPath(fs, setPath) && QDir(DirOf(setPath)).dirName() == place.name) {
    place.parent = DirOf(DirOf(setPath));  // <parent>/<name>/<name>.sis
    place.exists = true;
  } else {
    // Whatever lies at <parent>/<name>.sis, the set is <parent>/<name>.
    place.parent = DirOf(setPath);
  }
  if (place.parent.isEmpty() || !fs.isDir(place.parent))
    return platform::Failure{QStringLiteral("The Folder \"%1\" Does Not Exist.")
                                 .arg(QDir::toNativeSeparators(place.parent))};
  return place;
}

platform::Result<> CheckSavePlace(const SetFileSystem& fs, const SavePlace& place,
                                  const SaveContent& content) {
  QString why;
  if (!IsValidSetName(place.name, &why)) return platform::Failure{why};
  const QString target = place.setDir();
  const QString store = fs.canonical(content.storeDir);
  const QString where = Join(fs.canonical(place.parent), place.name);
  if (Within(where, store))
    return platform::Failure{
        QStringLiteral("A Set Cannot Be Saved Into The Working Image Store Itself.")};
  if (Within(store, where))
    return platform::Failure{
        QStringLiteral("A Set Cannot Replace The Folder \"%1\": It Holds The Working Image Store.")
            .arg(QDir::toNativeSeparators(where))};
  if (!content.setsRoot.isEmpty() && Within(fs.canonical(content.setsRoot), where))
    return platform::Failure{
        QStringLiteral("A Set Cannot Replace The Folder Of The Saved Sets \"%1\".")
            .arg(QDir::toNativeSeparators(content.setsRoot))};
  if (const QString refused = WhyNotReplaced(fs, target, place.name, place.recordFile);
      !refused.isEmpty())
    return platform::Failure{refused};
  // A frame of the loop that cannot be read would be left out of the set without a word.
  if (const QStringList unreadable = UnreadableFolders(fs, content.storeDir); !unreadable.isEmpty())
    return platform::Failure{
        QStringLiteral("The Loop Cannot Be Saved:\r\n%1\r\nNothing Was Changed.")
            .arg(unreadable.join(QStringLiteral("\r\n")))};
  // The old set goes once the new one stands in its place: checked now, so that no old copy is
  // left behind for good.
  if (!fs.files(target).isEmpty() || !fs.dirs(target).isEmpty())
    if (const QString stays = WhyNotRemovable(fs, target); !stays.isEmpty())
      return platform::Failure{
          QStringLiteral("The Set \"%1\" Cannot Be Saved Over: Its Old Files Cannot All Be "
                         "Removed.\r\n%2\r\nNothing Was Changed. Use Save As To Save The "
                         "Loop Under Another Name.")
              .arg(QDir::toNativeSeparators(target), stays)};
  return platform::Ok();
}

platform::Result<> SaveSet(SetFileSystem& fs, const SavePlace& place, const SaveContent& content) {
  if (auto checked = CheckSavePlace(fs, place, content); !checked) return checked;
  const QString target = place.setDir();

  QJsonObject data;
  data.insert(QStringLiteral("kind"), QStringLiteral("save"));
  data.insert(QStringLiteral("target"), target);
  data.insert(QStringLiteral("staging"),
              FreeName(fs, place.parent, QStringLiteral(".%1.saving").arg(place.name)));
  data.insert(QStringLiteral("aside"),
              FreeName(fs, place.parent, QStringLiteral(".%1.old").arg(place.name)));
  data.insert(QStringLiteral("records"), ToJson(RecordNamesOf(place)));
  data.insert(QStringLiteral("recordFile"), place.recordFile);
  data.insert(QStringLiteral("record"), HexOf(content.record));
  data.insert(QStringLiteral("store"), content.storeDir);
  if (content.loopName) {
    data.insert(QStringLiteral("loopPath"), content.loopName->path);
    data.insert(QStringLiteral("loopFile"), content.loopName->file);
  }
  const Replace replace(data);
  // The folder that holds the set, held open: the set's copies are made, and swapped, inside it.
  const platform::Result<OpenFolder> parent = fs.openFolder(place.parent, LinkAtEnd::Follow);
  if (!parent) return platform::Failure{parent.error()};
  const QString staging = NameOf(replace.staging), aside = NameOf(replace.aside);
  const auto journal = WriteJournal(fs, content.journalDir, data);
  if (!journal) return platform::Failure{journal.error()};
  bool made = false;
  auto drop = [&](const platform::Failure& failure) -> platform::Result<> {
    if (made) replace.discard(fs, replace.staging);
    (void)fs.removeFile(journal->path);
    return failure;
  };

  if (auto r = FillSetDir(fs, *parent, staging, place.recordFile, content, made); !r)
    return drop({r.error()});
  if (auto r = fs.flush(replace.staging); !r) return drop({r.error()});
  if (fs.kindIn(*parent, staging) != EntryKind::Folder)
    return drop({QStringLiteral("\"%1\" Is No Longer The Folder The Set Was Copied Into.")
                     .arg(QDir::toNativeSeparators(replace.staging))});
  const std::optional<EntryKind> old = fs.kindIn(*parent, place.name);
  if (old == EntryKind::Folder || old == EntryKind::Link)
    if (auto r = fs.renameIn(*parent, place.name, *parent, aside); !r) return drop({r.error()});
  if (auto r = fs.renameIn(*parent, staging, *parent, place.name); !r) {
    if (fs.kindIn(*parent, aside)) {
      if (auto back = fs.renameIn(*parent, aside, *parent, place.name); !back)
        // The journal stays: the next start puts the set in place.
        return platform::Failure{
            QStringLiteral("%1\r\nThe Save Is Finished When Cumulor Starts Again.").arg(r.error())};
    }
    return drop({r.error()});
  }
  // The renames on the disk before the old copy may go: a power cut must find the old set or
  // the new one in the set's place. The journal stays until then.
  if (auto r = fs.flushFile(target); !r)
    return platform::Failure{
        QStringLiteral("%1\r\nThe Save Is Finished When Cumulor Starts Again.").arg(r.error())};
  if (!replace.nameLoop(fs)) return platform::Ok();
  if (!fs.isDir(replace.aside)) {
    if (auto r = fs.removeFile(journal->path); !r) qCWarning(lcSets) << r.error();
    return platform::Ok();
  }
  // The old copy goes a moment later: its removal waits on the disk.
  LeaveWorkFolders(fs, *journal, [&] { return replace.discard(fs, replace.aside); });
  return platform::Ok();
}

bool RemoveSaveWork(SetFileSystem& fs, const Journal& journal) {
  const Replace replace(journal.data);
  return replace.aside.isEmpty() || replace.discard(fs, replace.aside);
}

QStringList RecoverOldSaveFolders(SetFileSystem& fs, const QString& setsRoot) {
  static const QRegularExpression work(QStringLiteral("^\\.(.+)\\.(saving|old|deleting)(-\\d+)?$"));
  std::map<QString, QStringList> byName;
  for (const QString& dir : fs.dirs(setsRoot)) {
    const QRegularExpressionMatch m = work.match(dir);
    if (m.hasMatch()) byName[m.captured(1)] << dir;
  }
  QStringList taken;
  for (const auto& [name, dirs] : byName) {
    const QString target = Join(setsRoot, name);
    const QString record = name + QStringLiteral(".sis");
    // A set whose old copy was moved aside and whose new one was not yet in place: the new one
    // when it was written whole, else the old one.
    for (const char* kind : {".saving", ".old"}) {
      for (const QString& dir : dirs) {
        if (fs.isDir(target) || !dir.contains(QLatin1String(kind))) continue;
        if (!fs.isFile(Join(Join(setsRoot, dir), record))) continue;
        if (auto r = fs.rename(Join(setsRoot, dir), target); !r) qCWarning(lcSets) << r.error();
      }
    }
    for (const QString& dir : dirs) {
      const QString path = Join(setsRoot, dir);
      if (!fs.isDir(path)) continue;
      const platform::Result<bool> gone = RemoveLoopFiles(fs, path, {record});
      if (!gone || !*gone) qCWarning(lcSets) << "left behind:" << path;
      taken << path;
    }
  }
  return taken;
}

bool RecoverSave(SetFileSystem& fs, const Journal& journal) {
  const Replace replace(journal.data);
  if (replace.target.isEmpty() || replace.staging.isEmpty() || replace.aside.isEmpty())
    return false;
  const bool complete = fs.isFile(Join(replace.staging, replace.recordFile));
  if (fs.isDir(replace.staging)) {
    if (complete && !fs.isDir(replace.target)) {
      if (auto r = fs.rename(replace.staging, replace.target); !r) return false;
    } else {
      replace.discard(fs, replace.staging);
    }
  }
  if (!fs.isDir(replace.target) && fs.isDir(replace.aside))
    if (auto r = fs.rename(replace.aside, replace.target); !r) return false;
  replace.discard(fs, replace.aside);
  return replace.nameLoop(fs);
}

}  // namespace sets
