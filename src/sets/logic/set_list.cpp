#include "sets/logic/set_list.h"

#include <QDir>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

#include "app/state/frames.h"
#include "platform/system/dates.h"
#include "platform/system/local_time.h"
#include "sets/logic/reload_record.h"
#include "sets/logic/loop_name.h"
#include "sets/logic/set_folder.h"
#include "sets/logic/sets_log.h"
#include "sets/logic/set_layout.h"
#include "sets/logic/set_record.h"

namespace sets {

namespace {

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

QString SetTimeText(Date utc, Integer stampFormat) {
  if (!std::isfinite(utc) || utc <= 0) return {};
  const QDateTime t = platform::DateToUtcDateTime(utc);
  if (!t.isValid()) return {};
  if (stampFormat == 0)
    return t.toString(QStringLiteral("MM/dd/yyyy HH:mm")) + QStringLiteral(" UTC");
  // Seconds from the program's date epoch; the zone rules count from 1970.
  const auto seconds = platform::DateToSeconds(utc);
  const auto local =
      seconds ? platform::UtcToLocalSeconds(*seconds - platform::kDateEpochTo1970) : std::nullopt;
  if (!local) return {};
  const QDateTime l = QDateTime::fromSecsSinceEpoch(*local, Qt::UTC);
  if (stampFormat == 2) return l.toString(QStringLiteral("MM/dd/yyyy h:mm AP"));
  return l.toString(QStringLiteral("MM/dd/yyyy HH:mm")) + QStringLiteral(" LOC");
}

std::vector<SetRow> ListSets(const SetFileSystem& fs, const QString& setsRoot,
                             const QString& loadedSetDir, const ListNames& names) {
  std::vector<SetRow> rows;
  const QString loaded = loadedSetDir.isEmpty() ? QString() : fs.canonical(loadedSetDir);
  // A link in the place of a set's folder is listed too: as damaged, so that it can be deleted.
  for (const QString& name : fs.dirs(setsRoot) + fs.links(setsRoot)) {
    if (name.startsWith(QLatin1Char('.'))) continue;  // work folders of a save or delete
    SetRow row;
    row.dir = setsRoot + QLatin1Char('/') + name;
    row.name = name;
    const QString recordPath = row.dir + QLatin1Char('/') + name + QStringLiteral(".sis");
    if (!fs.isFile(recordPath)) continue;  // not a set
    row.loaded = !loaded.isEmpty() && fs.canonical(row.dir) == loaded;
    // Nothing is read through a link.
    const QStringList linked =
        fs.isLink(row.dir) ? QStringList() : LoopLinks(fs, row.dir, SetRecordNames(name));
    if (fs.isLink(row.dir) || !linked.isEmpty()) {
      row.damage = fs.isLink(row.dir) ? QStringLiteral("Damaged: The Set's Folder Is A Link")
                                      : QStringLiteral("Damaged: It Holds Links: ") +
                                            linked.join(QStringLiteral(", "));
      rows.push_back(row);
      continue;
    }
    // No more than a record is read: a longer file is a damaged set.
    auto decoded = ReadSetRecord(fs, recordPath);
    if (!decoded) {
      row.damage = QStringLiteral("Damaged: The Record Is Not A Set Record");
      rows.push_back(row);
      continue;
    }
    const SetRecord& r = *decoded;
    // Listed all the same, so that it can be deleted here.
    if (!r.SiteUrl.contains(QStringLiteral("product="))) {
      row.damage = QStringLiteral("Damaged: The Record Names No Radar Product");
      rows.push_back(row);
      continue;
    }
    if (r.ImageCount < 1 || r.ImageCount > app::MaxFrames) {
      row.damage = QStringLiteral("Damaged: Image Count %1").arg(r.ImageCount);
      rows.push_back(row);
      continue;
    }
    row.count = r.ImageCount;
    row.site = names.siteName ? names.siteName(r.SiteId.trimmed()).trimmed() : r.SiteId;
    const QString code =
        r.SiteUrl.mid(r.SiteUrl.indexOf(QStringLiteral("product=")) + 8, 3).toUpper();
    row.view = names.viewName ? names.viewName(code) : code;
    row.first = r.TabTimes[1];
    row.last = r.TabTimes[r.ImageCount];
    row.firstText = SetTimeText(row.first, names.stampFormat);
    row.lastText = SetTimeText(row.last, names.stampFormat);
    if (row.firstText.isEmpty()) row.first = 0;
    if (row.lastText.isEmpty()) row.last = 0;
    rows.push_back(row);
  }
  return rows;
}

void SortSets(std::vector<SetRow>& rows, SetColumn column, bool descending) {
  // -1, 0, 1 for a before b in ascending order; unknown values after known ones.
  auto compare = [column](const SetRow& a, const SetRow& b) -> int {
    auto unknownLast = [](bool ua, bool ub) { return ua == ub ? 0 : (ua ? 1 : -1); };
    switch (column) {
      case SetColumn::Name:
        return a.name.compare(b.name, Qt::CaseInsensitive);
      case SetColumn::Site:
        return a.site.compare(b.site, Qt::CaseInsensitive);
      case SetColumn::View:
        return a.view.compare(b.view, Qt::CaseInsensitive);
      case SetColumn::Count:
        if (int u = unknownLast(a.count < 0, b.count < 0)) return u;
        return a.count < b.count ? -1 : (a.count > b.count ? 1 : 0);
      case SetColumn::First:
      case SetColumn::Last: {
        const Date ta = column == SetColumn::First ? a.first : a.last;
        const Date tb = column == SetColumn::First ? b.first : b.last;
        if (int u = unknownLast(ta <= 0, tb <= 0)) return u;
        return ta < tb ? -1 : (ta > tb ? 1 : 0);
      }
    }
    return 0;
  };
  std::stable_sort(rows.begin(), rows.end(), [&](const SetRow& a, const SetRow& b) {
    const int c = compare(a, b);
    return descending ? c > 0 : c < 0;
  });
}

namespace {

// A rename as its journal holds it.
struct Renaming {
  QString from, to, oldRecord, newRecord, store;

  explicit Renaming(const QJsonObject& j)
      : from(j.value(QStringLiteral("from")).toString()),
        to(j.value(QStringLiteral("to")).toString()),
        oldRecord(j.value(QStringLiteral("oldRecord")).toString()),
        newRecord(j.value(QStringLiteral("newRecord")).toString()),
        store(j.value(QStringLiteral("store")).toString()) {}

  platform::Result<> forward(SetFileSystem& fs) const {
    for (const QString& dir : {from, to}) {
      if (!fs.isDir(dir)) continue;
      if (fs.isFile(dir + QLatin1Char('/') + oldRecord) &&
          !fs.isFile(dir + QLatin1Char('/') + newRecord))
        if (auto r =
                fs.rename(dir + QLatin1Char('/') + oldRecord, dir + QLatin1Char('/') + newRecord);
            !r)
          return r;
      if (dir == from && !fs.isDir(to))
        if (auto r = fs.rename(from, to); !r) return r;
    }
    return FollowName(fs, from, {to + QStringLiteral(".sis"), newRecord});
  }

  platform::Result<> back(SetFileSystem& fs) const {
    if (fs.isDir(to) && !fs.isDir(from))
      if (auto r = fs.rename(to, from); !r) return r;
    if (fs.isFile(from + QLatin1Char('/') + newRecord) &&
        !fs.isFile(from + QLatin1Char('/') + oldRecord))
      return fs.rename(from + QLatin1Char('/') + newRecord, from + QLatin1Char('/') + oldRecord);
    return platform::Ok();
  }

  // The loop named after the set in `dir` takes `name`.
  platform::Result<> FollowName(SetFileSystem& fs, const QString& dir, const LoopName& name) const {
    if (store.isEmpty()) return platform::Ok();
    const std::optional<LoopName> shown = ReadLoopName(fs, store);
    if (!shown || QDir::cleanPath(shown->setDir()) != QDir::cleanPath(dir)) return platform::Ok();
    return WriteLoopName(fs, store, name);
  }
};

}  // namespace

platform::Result<QString> RenameSet(SetFileSystem& fs, const ChangePlaces& places,
                                    const QString& setsRoot, const QString& dir,
                                    const QString& typed) {
  // A name is used without blanks at either end, as a save uses it.
  const QString newName = typed.trimmed();
  QString why;
  if (!IsValidSetName(newName, &why)) return platform::Failure{why};
  const QString oldName = dir.mid(dir.lastIndexOf(QLatin1Char('/')) + 1);
  const QString newDir = setsRoot + QLatin1Char('/') + newName;
  QStringList reasons;
  if (fs.isDir(newDir) || fs.isFile(newDir))
    reasons << QStringLiteral("The New Set Name Already Exists (dir)");
  if (fs.isFile(dir + QLatin1Char('/') + newName + QStringLiteral(".sis")))
    reasons << QStringLiteral("The New Set Name Already Exists (.sis file)");
  if (!reasons.isEmpty()) return platform::Failure{reasons.join(QStringLiteral("\r\n"))};
  QJsonObject data;
  data.insert(QStringLiteral("kind"), QStringLiteral("rename"));
  data.insert(QStringLiteral("from"), dir);
  data.insert(QStringLiteral("to"), newDir);
  data.insert(QStringLiteral("oldRecord"), oldName + QStringLiteral(".sis"));
  data.insert(QStringLiteral("newRecord"), newName + QStringLiteral(".sis"));
  data.insert(QStringLiteral("store"), places.storeDir);
  const Renaming renaming(data);
  const auto journal = WriteJournal(fs, places.journalDir, data);
  if (!journal) return platform::Failure{journal.error()};
  if (auto r = renaming.forward(fs); !r) {
    if (fs.isDir(newDir) && fs.isFile(newDir + QLatin1Char('/') + renaming.newRecord)) {
      // The set has its new name; the loop's name follows at the next start (the journal stays).
      qCWarning(lcSets) << "the loop's name did not follow the rename:" << r.error();
      return newDir;
    } else {
      if (auto back = renaming.back(fs); !back)
        return platform::Failure{
            QStringLiteral("%1\r\nThe Rename Is Finished When Cumulor Starts Again.")
                .arg(r.error())};
      (void)fs.removeFile(journal->path);
      return platform::Failure{r.error()};
    }
  }
  if (auto r = fs.removeFile(journal->path); !r) qCWarning(lcSets) << r.error();
  return newDir;
}

bool RecoverRename(SetFileSystem& fs, const Journal& journal) {
  const Renaming renaming(journal.data);
  if (renaming.from.isEmpty() || renaming.to.isEmpty()) return false;
  if (auto r = renaming.forward(fs); !r) {
    qCWarning(lcSets) << "an interrupted rename could not be finished:" << r.error();
    return false;
  }
  return true;
}

namespace {

// A loop in store named after the set in dir is no saved set once the set is gone.
platform::Result<> ForgetLoopNameOf(SetFileSystem& fs, const QString& store, const QString& dir) {
  if (store.isEmpty()) return platform::Ok();
  const std::optional<LoopName> shown = ReadLoopName(fs, store);
  if (shown && QDir::cleanPath(shown->setDir()) == QDir::cleanPath(dir))
    return WriteLoopName(fs, store, {});
  return platform::Ok();
}

QString ParentOf(const QString& path) { return path.left(path.lastIndexOf(QLatin1Char('/'))); }
QString NameOf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

// How a delete ended in its work folder.
struct AsideEnd {
  QString kept;        // the folder that stays, under the set's name again; empty when none does
  QString failure;     // why a removal failed; empty when none did
  bool whole = false;  // the set's record is still there: nothing of it was removed
};

// The end of a delete whose set lies in `aside`, a work name beside `dir`: the set's files go,
// the record first, then the folder. A folder that still holds files that are not the set's
// takes back the set's name, or the first free one like it, so that nothing stays hidden under a
// work name; so does a set whose record could not be removed, and, when `giveBack`, what a
// failure left of one. Else that stays aside for the next start. Fails only when the rename back
// does: what remains then stays aside too.
platform::Result<AsideEnd> EndAside(SetFileSystem& fs, const QString& aside, const QString& dir,
                                    bool giveBack) {
  AsideEnd end;
  const QString record = NameOf(dir) + QStringLiteral(".sis");
  const platform::Result<bool> removed = RemoveLoopFiles(fs, aside, SetRecordNames(NameOf(dir)));
  if (removed && *removed) return end;
  if (!removed) {
    end.failure = removed.error();
    end.whole = fs.isFile(aside + QLatin1Char('/') + record);
    if (!giveBack && !end.whole) return end;
  }
  if (!fs.isDir(aside)) return end;
  const QString back = FreeName(fs, ParentOf(dir), NameOf(dir));
  if (auto r = fs.rename(aside, back); !r) {
    end.failure += (end.failure.isEmpty() ? QString() : QStringLiteral("\r\n")) + r.error();
    return platform::Failure{end.failure};
  }
  end.kept = back;
  return end;
}

// What the user is told of a folder a delete kept.
QString KeptText(const AsideEnd& end) {
  if (end.failure.isEmpty()) return KeptFolderText(end.kept);
  return QStringLiteral(
             "The Folder \"%1\" Was Kept: What Is Left Of The Set In It Could Not Be "
             "Removed.\r\n%2")
      .arg(Native(end.kept), end.failure);
}

// The set in `dir` goes aside under `aside` in one rename (from then on it is no set that could
// be listed or opened), and ends there (EndAside); the loop's name follows. Answers whether the
// folder is gone. What a failure leaves of the set stays aside for the next start; the answer
// says where.
platform::Result<bool> DeleteVia(SetFileSystem& fs, const QString& store, const QString& dir,
                                 const QString& aside) {
  // A drive mounted on the set's folder cannot go aside, nor ever be removed: told as such.
  if (const auto parent = fs.openFolder(ParentOf(dir), LinkAtEnd::Follow))
    if (fs.kindIn(*parent, NameOf(dir)) == EntryKind::MountPoint)
      return platform::Failure{MountPointWhy(dir) + QStringLiteral("\r\nThe Set Is Whole.")};
  if (auto r = fs.rename(dir, aside); !r)
    return platform::Failure{QStringLiteral("%1\r\nThe Set Is Whole.").arg(r.error())};
  const platform::Result<AsideEnd> end = EndAside(fs, aside, dir, false);
  const QString left = QStringLiteral(
                           "What Remains Of The Set Is In \"%1\"; It Is Taken Up When "
                           "Cumulor Starts Again.")
                           .arg(Native(aside));
  if (!end) return platform::Failure{end.error() + QStringLiteral("\r\n") + left};
  if (end->whole) return platform::Failure{end->failure + QStringLiteral("\r\nThe Set Is Whole.")};
  if (auto r = ForgetLoopNameOf(fs, store, dir); !r)
    qCWarning(lcSets) << "the loop's name still names the deleted set:" << r.error();
  if (!end->failure.isEmpty())
    return platform::Failure{end->failure + QStringLiteral("\r\n") + left};
  return end->kept.isEmpty();
}

// A delete without a journal, where none can be written (a full disk has no block for it): the
// set goes aside in one rename, which needs no new block, under a work name of the sets folder,
// where the start finds what a kill leaves (RecoverDeletingFolders). A set elsewhere is left
// whole: its work folder would be found by nothing.
platform::Result<bool> DeleteAside(SetFileSystem& fs, const ChangePlaces& places,
                                   const QString& dir, const QString& journalWhy) {
  const QString whole = QStringLiteral("The Set Is Whole.");
  if (places.setsRoot.isEmpty() || fs.canonical(ParentOf(dir)) != fs.canonical(places.setsRoot))
    return platform::Failure{journalWhy + QStringLiteral("\r\n") + whole};
  const QString aside =
      FreeName(fs, places.setsRoot, QLatin1Char('.') + NameOf(dir) + QStringLiteral(".deleting"));
  const platform::Result<bool> deleted = DeleteVia(fs, places.storeDir, dir, aside);
  if (!deleted) return platform::Failure{journalWhy + QStringLiteral("\r\n") + deleted.error()};
  return deleted;
}

}  // namespace

bool HoldsSetRecord(const SetFileSystem& fs, const QString& dir) {
  if (fs.isLink(dir) || !fs.isDir(dir)) return false;
  const auto read =
      ReadSetRecord(fs, dir + QLatin1Char('/') + NameOf(dir) + QStringLiteral(".sis"));
  return read && ParseSiteUrl(read->SiteUrl.trimmed()).ok();
}

QString WhyNotASetToDelete(const SetFileSystem& fs, const QString& dir) {
  if (fs.isLink(dir)) return {};
  const QString name = NameOf(dir) + QStringLiteral(".sis");
  const QString record = dir + QLatin1Char('/') + name;
  QString why;
  if (!fs.isDir(dir) || (!fs.isFile(record) && !fs.isLink(record)))
    why = QStringLiteral("The Folder \"%1\"\r\nHolds No Set Record \"%2\".");
  else if (!ReadSetRecord(fs, record))
    why = QStringLiteral("The Folder \"%1\" Is No Image Set:\r\n\"%2\" Is Not A Set Record.");
  if (why.isEmpty()) return {};
  return why.arg(Native(dir), name) +
         QStringLiteral("\r\nNothing Was Changed. Move Or Remove It\r\nWith Your File Manager.");
}

QString NotNamedAfterItsFolder(const QString& recordPath, const QString& verb) {
  const QString folder = ParentOf(recordPath);
  const QString record = NameOf(recordPath);
  return QStringLiteral(
             "The Set's Folder \"%1\"\r\nIs Not Named After Its Record \"%2\".\r\nNothing Was "
             "Changed. Rename The Folder\r\nBack To \"%3\", Then %4 The Set.")
      .arg(Native(folder), record, SetNameOfRecordFile(record), verb);
}

platform::Result<bool> DeleteSet(SetFileSystem& fs, const ChangePlaces& places,
                                 const QString& dir) {
  // Every file goes, or none: a set left half removed could be neither shown nor opened.
  if (const QString why = WhyNotRemovable(fs, dir); !why.isEmpty())
    return platform::Failure{
        QStringLiteral("Not Every File Of The Set Can Be Removed:\r\n%1\r\nThe Set Is Whole.")
            .arg(why)};
  QJsonObject data;
  data.insert(QStringLiteral("kind"), QStringLiteral("delete"));
  data.insert(QStringLiteral("dir"), dir);
  data.insert(
      QStringLiteral("aside"),
      FreeName(fs, ParentOf(dir), QLatin1Char('.') + NameOf(dir) + QStringLiteral(".deleting")));
  data.insert(QStringLiteral("store"), places.storeDir);
  const auto journal = WriteJournal(fs, places.journalDir, data);
  if (!journal) return DeleteAside(fs, places, dir, journal.error());
  const QString aside = data.value(QStringLiteral("aside")).toString();
  const platform::Result<bool> deleted = DeleteVia(fs, places.storeDir, dir, aside);
  // What a failure leaves aside is taken up at the next start, by the journal.
  if (!fs.isDir(aside))
    if (auto r = fs.removeFile(journal->path); !r) qCWarning(lcSets) << r.error();
  return deleted;
}

bool RecoverDelete(SetFileSystem& fs, const Journal& journal, QStringList* told) {
  const QString dir = journal.data.value(QStringLiteral("dir")).toString();
  const QString store = journal.data.value(QStringLiteral("store")).toString();
  if (dir.isEmpty()) return false;
  const QString record = dir + QLatin1Char('/') + NameOf(dir) + QStringLiteral(".sis");
  QString aside = journal.data.value(QStringLiteral("aside")).toString();
  // An older version's journal names no work folder: its set is still whole, or it is not
  // carried out (the start refuses it first).
  if (aside.isEmpty())
    aside =
        FreeName(fs, ParentOf(dir), QLatin1Char('.') + NameOf(dir) + QStringLiteral(".deleting"));
  if (!fs.isDir(aside)) {
    // Not yet aside; or over: gone, or kept without its record. A damaged set goes too: the
    // image-sets window deletes it.
    if (!HoldsRecordFile(fs, dir, SetRecordNames(NameOf(dir))) && !fs.isLink(dir)) {
      if (!fs.isFile(record))
        if (auto r = ForgetLoopNameOf(fs, store, dir); !r) return false;
      return true;
    }
    if (auto r = fs.rename(dir, aside); !r) {
      qCWarning(lcSets) << "an interrupted delete could not be finished:" << r.error();
      return false;
    }
  }
  // The start gives back what it cannot remove: nothing stays hidden under a work name.
  const platform::Result<AsideEnd> end = EndAside(fs, aside, dir, true);
  if (!end) {
    qCWarning(lcSets) << "an interrupted delete could not be finished:" << end.error();
    return false;
  }
  if (!end->kept.isEmpty() && told) *told << KeptText(*end);
  if (!end->whole)
    if (auto r = ForgetLoopNameOf(fs, store, dir); !r) return false;
  return true;
}

QStringList RecoverDeletingFolders(SetFileSystem& fs, const ChangePlaces& places) {
  static const QRegularExpression work(QStringLiteral("^\\.(.+)\\.deleting(-[1-9][0-9]*)?$"));
  QStringList told;
  if (places.setsRoot.isEmpty()) return told;
  for (const QString& name : fs.dirs(places.setsRoot)) {
    const QRegularExpressionMatch m = work.match(name);
    if (!m.hasMatch() || !IsValidSetName(m.captured(1))) continue;
    const QString aside = places.setsRoot + QLatin1Char('/') + name;
    const QString dir = places.setsRoot + QLatin1Char('/') + m.captured(1);
    const platform::Result<AsideEnd> end = EndAside(fs, aside, dir, true);
    if (!end) {
      qCWarning(lcSets) << "left behind:" << aside << end.error();
      continue;
    }
    qCInfo(lcSets).noquote() << QStringLiteral("taken up: %1").arg(aside);
    if (!end->kept.isEmpty()) told << KeptText(*end);
    if (!end->whole)
      if (auto r = ForgetLoopNameOf(fs, places.storeDir, dir); !r)
        qCWarning(lcSets) << "the loop's name still names the deleted set:" << r.error();
  }
  return told;
}

QString KeptFolderText(const QString& dir) {
  return QStringLiteral(
             "The Folder \"%1\" Was Kept:\r\nIt Holds Files That Are Not Part Of The Set.")
      .arg(Native(dir));
}

}  // namespace sets
