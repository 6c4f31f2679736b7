#include "sets/logic/set_recovery.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

#include "app/state/frames.h"
#include "sets/logic/frame_pack.h"
#include "sets/logic/loop_name.h"
#include "sets/logic/set_folder.h"
#include "sets/logic/set_layout.h"
#include "sets/logic/set_open.h"
#include "sets/logic/set_save.h"
#include "sets/logic/sets_log.h"

namespace sets {

namespace {

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }
QString Clean(const QString& path) { return QDir::cleanPath(path); }
QString ParentOf(const QString& path) { return path.left(path.lastIndexOf(QLatin1Char('/'))); }
QString NameOf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

bool Within(const QString& inner, const QString& outer) {
  return inner == outer || inner.startsWith(outer + QLatin1Char('/'));
}

QString ChangeName(const QString& kind) {
  if (kind == QLatin1String("open")) return QStringLiteral("The Opening Of A Saved Image Set");
  if (kind == QLatin1String("save")) return QStringLiteral("The Saving Of An Image Set");
  if (kind == QLatin1String("pack")) return QStringLiteral("The Deleting Of Checked Images");
  if (kind == QLatin1String("rename")) return QStringLiteral("The Renaming Of A Saved Image Set");
  if (kind == QLatin1String("delete")) return QStringLiteral("The Deleting Of A Saved Image Set");
  return kind;
}

QString Field(const Journal& journal, const char* name) {
  return journal.data.value(QLatin1String(name)).toString();
}

// The program names folders by absolute paths without "." or ".." steps.
bool IsPlainPath(const QString& path) {
  if (!path.startsWith(QLatin1Char('/'))) return false;
  for (const QString& step : path.split(QLatin1Char('/')))
    if (step == QLatin1String(".") || step == QLatin1String("..")) return false;
  return true;
}

// A work folder of a change: `stem`, or `stem` and "-2", "-3" ... (FreeName), directly in
// `parent`.
bool IsWorkFolder(const QString& path, const QString& parent, const QString& stem) {
  if (!IsPlainPath(path) || Clean(ParentOf(path)) != Clean(parent)) return false;
  const QString name = NameOf(path);
  if (name == stem) return true;
  static const QRegularExpression number(QStringLiteral("^-[1-9][0-9]{0,8}$"));
  return name.startsWith(stem) && number.match(name.mid(stem.size())).hasMatch();
}

QString NotItsFolder(const QString& path) {
  return QStringLiteral("It Names \"%1\", Which Is Not A Folder Of That Change.").arg(Native(path));
}

// A work folder holds what the change put there and nothing else: a loop's files (records named
// `records`), no link among them, and is no link itself.
QString WhyNotWorkFolder(const SetFileSystem& fs, const QString& dir, const QStringList& records) {
  if (fs.isLink(dir) || fs.isFile(dir)) return NotItsFolder(dir);
  if (!fs.isDir(dir)) return {};
  if (const QStringList unreadable = UnreadableFolders(fs, dir); !unreadable.isEmpty())
    return QStringLiteral("It Names \"%1\": %2")
        .arg(Native(dir), unreadable.join(QStringLiteral("; ")));
  QStringList foreign = ForeignEntries(fs, dir, records);
  foreign << LoopLinks(fs, dir, records);
  if (foreign.isEmpty()) return {};
  return QStringLiteral("It Names \"%1\", Which Holds Files That Are Not Part Of A Set: %2")
      .arg(Native(dir), foreign.mid(0, 5).join(QStringLiteral(", ")));
}

// The store a journal names is the working store, where the caller names that.
QString WhyNotTheStore(const SetFileSystem& fs, const QString& store, const QString& storeDir) {
  if (IsPlainPath(store) && (storeDir.isEmpty() || fs.canonical(store) == fs.canonical(storeDir)))
    return {};
  return QStringLiteral("It Names \"%1\", Which Is Not The Working Image Store.")
      .arg(Native(store));
}

// The files of the store an open moves, relative to the store.
QStringList StoreFiles() {
  QStringList files = OverlayFileNames();
  for (int n = 1; n <= app::MaxFrames; ++n)
    for (const QString& name : FrameFileNames()) files << FrameDirName(n) + QLatin1Char('/') + name;
  return files << LoopNameFileName() << CurrSetRecName();
}

QString WhyNotOpen(const SetFileSystem& fs, const Journal& j, const QString& storeDir) {
  const QString store = Field(j, "store");
  if (QString why = WhyNotTheStore(fs, store, storeDir); !why.isEmpty()) return why;
  const QStringList records{CurrSetRecName(), LoopNameFileName()};
  for (const auto& [key, stem] :
       {std::pair{"staging", ".opening"}, std::pair{"aside", ".previous"}}) {
    const QString dir = Field(j, key);
    if (!IsWorkFolder(dir, store, QLatin1String(stem))) return NotItsFolder(dir);
    if (QString why = WhyNotWorkFolder(fs, dir, records); !why.isEmpty()) return why;
  }
  const QStringList files = StoreFiles();
  for (const QString& rel : StringsOf(j.data.value(QStringLiteral("staged"))))
    if (!files.contains(rel))
      return QStringLiteral("It Names \"%1\", Which Is Not A File Of A Loop.").arg(rel);
  return {};
}

bool IsFrameNumber(const QJsonValue& v) {
  const double n = v.toDouble(-1);
  return v.isDouble() && n >= 1 && n <= app::MaxFrames && n == static_cast<int>(n);
}

QString WhyNotPack(const SetFileSystem& fs, const Journal& j, const QString& storeDir) {
  const QString store = Field(j, "store");
  if (QString why = WhyNotTheStore(fs, store, storeDir); !why.isEmpty()) return why;
  const QString aside = Field(j, "aside");
  if (!IsWorkFolder(aside, store, QStringLiteral(".deleting"))) return NotItsFolder(aside);
  if (QString why = WhyNotWorkFolder(fs, aside, {}); !why.isEmpty()) return why;
  const QString badFrame = QStringLiteral("It Names A Frame That Is None Of The Loop's.");
  for (const QJsonValue& n : j.data.value(QStringLiteral("vacate")).toArray())
    if (!IsFrameNumber(n)) return badFrame;
  for (const QJsonValue& m : j.data.value(QStringLiteral("moves")).toArray())
    if (m.toArray().size() != 2 || !IsFrameNumber(m.toArray()[0]) || !IsFrameNumber(m.toArray()[1]))
      return badFrame;
  return {};
}

// The folder the set `name` would be saved into at `target` may be taken as the save takes it:
// not the store or the sets folder, nor inside or around them, and a set or nothing.
QString WhyNotSaveTarget(const SetFileSystem& fs, const QString& target, const QString& name,
                         const QString& recordFile, const QString& storeDir,
                         const QString& setsRoot) {
  const QString where = fs.canonical(target);
  const QString store = storeDir.isEmpty() ? QString() : fs.canonical(storeDir);
  if ((!store.isEmpty() && (Within(where, store) || Within(store, where))) ||
      (!setsRoot.isEmpty() && Within(fs.canonical(setsRoot), where)))
    return QStringLiteral("It Names \"%1\", Which Is Not An Image Set.").arg(Native(target));
  if (QString why = WhyNotReplaced(fs, target, name, recordFile); !why.isEmpty())
    return QStringLiteral("It Names \"%1\", Which Is Not An Image Set.").arg(Native(target));
  return {};
}

QString WhyNotSave(const SetFileSystem& fs, const Journal& j, JournalStage stage,
                   const QString& storeDir, const QString& setsRoot) {
  const QString target = Field(j, "target"), recordFile = Field(j, "recordFile");
  const QString parent = ParentOf(target), name = NameOf(target);
  if (!IsPlainPath(target) || !IsValidSetName(name))
    return QStringLiteral("It Names \"%1\", Which Is Not An Image Set.").arg(Native(target));
  if (SetNameOfRecordFile(recordFile) != name || recordFile.size() != name.size() + 4)
    return QStringLiteral("It Names The Record \"%1\", Which Is Not That Set's.").arg(recordFile);
  const QStringList records = StringsOf(j.data.value(QStringLiteral("records")));
  for (const QString& record : records)
    if (record != name + QStringLiteral(".sis") && record != recordFile)
      return QStringLiteral("It Names The Record \"%1\", Which Is Not That Set's.").arg(record);
  const QString store = Field(j, "store");
  if (!store.isEmpty())
    if (QString why = WhyNotTheStore(fs, store, storeDir); !why.isEmpty()) return why;
  if (j.data.contains(QStringLiteral("loopPath")) &&
      (Clean(Field(j, "loopPath")) != Clean(target + QStringLiteral(".sis")) ||
       Field(j, "loopFile") != recordFile))
    return QStringLiteral("It Names The Loop As \"%1\", Which Is Not That Set.")
        .arg(Native(Field(j, "loopPath")));
  for (const auto& [key, suffix] : {std::pair{"staging", ".saving"}, std::pair{"aside", ".old"}}) {
    const QString dir = Field(j, key);
    if (!IsWorkFolder(dir, parent, QLatin1Char('.') + name + QLatin1String(suffix)))
      return NotItsFolder(dir);
    if (QString why = WhyNotWorkFolder(fs, dir, records); !why.isEmpty()) return why;
  }
  // The clean-up only removes the old copy; the set saved is the user's from then on.
  if (stage == JournalStage::Change)
    return WhyNotSaveTarget(fs, target, name, recordFile, storeDir, setsRoot);
  return {};
}

QString WhyNotRename(const SetFileSystem& fs, const Journal& j, const QString& storeDir,
                     const QString& setsRoot) {
  const QString from = Field(j, "from"), to = Field(j, "to");
  for (const QString& dir : {from, to})
    if (!IsPlainPath(dir) || setsRoot.isEmpty() ||
        fs.canonical(ParentOf(dir)) != fs.canonical(setsRoot) || !IsValidSetName(NameOf(dir)))
      return QStringLiteral("It Names \"%1\", Which Is Not A Set Of The Saved Image Sets.")
          .arg(Native(dir));
  const QStringList records{Field(j, "oldRecord"), Field(j, "newRecord")};
  if (records[0] != NameOf(from) + QStringLiteral(".sis") ||
      records[1] != NameOf(to) + QStringLiteral(".sis"))
    return QStringLiteral("It Names The Records \"%1\" And \"%2\", Which Are Not That Set's.")
        .arg(records[0], records[1]);
  const QString store = Field(j, "store");
  if (!store.isEmpty())
    if (QString why = WhyNotTheStore(fs, store, storeDir); !why.isEmpty()) return why;
  // Each folder a rename would touch holds the set's record, under its old name or its new: a
  // damaged one too, as the image-sets window renames it.
  for (const QString& dir : {from, to}) {
    if (!fs.isLink(dir) && !fs.isDir(dir) && !fs.isFile(dir)) continue;
    if (!HoldsRecordFile(fs, dir, records))
      return QStringLiteral("It Names \"%1\", Which Is Not An Image Set.").arg(Native(dir));
  }
  return {};
}

// Whether dir holds any file of a loop's (a saved set's, named after dir) or a frame folder.
bool HoldsLoopFiles(const SetFileSystem& fs, const QString& dir) {
  const QStringList records = SetRecordNames(NameOf(dir));
  for (const QString& name : fs.files(dir) + fs.links(dir))
    if (IsLoopFileName(name, records)) return true;
  const QStringList dirs = fs.dirs(dir);
  for (int n = 1; n <= app::MaxFrames; ++n)
    if (dirs.contains(FrameDirName(n))) return true;
  return false;
}

QString WhyNotDelete(const SetFileSystem& fs, const Journal& j, const QString& storeDir,
                     const QString& setsRoot) {
  const QString dir = Field(j, "dir");
  const QString notASet =
      QStringLiteral("It Names \"%1\", Which Is Not An Image Set.").arg(Native(dir));
  if (!IsPlainPath(dir) || !IsValidSetName(NameOf(dir))) return notASet;
  const QString where = fs.canonical(dir);
  if ((!storeDir.isEmpty() &&
       (Within(where, fs.canonical(storeDir)) || Within(fs.canonical(storeDir), where))) ||
      (!setsRoot.isEmpty() && Within(fs.canonical(setsRoot), where)))
    return notASet;
  const QString store = Field(j, "store");
  if (!store.isEmpty())
    if (QString why = WhyNotTheStore(fs, store, storeDir); !why.isEmpty()) return why;
  // A set as the image-sets window deletes it: a damaged one too.
  const QStringList records = SetRecordNames(NameOf(dir));
  if (!j.data.contains(QStringLiteral("aside"))) {
    // An older version's journal, without a work folder: only a set still whole is taken.
    if (fs.isDir(dir) && !fs.isLink(dir) && !HoldsRecordFile(fs, dir, records)) return notASet;
    return {};
  }
  const QString aside = Field(j, "aside");
  if (!IsWorkFolder(aside, ParentOf(dir),
                    QLatin1Char('.') + NameOf(dir) + QLatin1String(".deleting")) ||
      fs.isLink(aside) || fs.isFile(aside))
    return NotItsFolder(aside);
  // A folder in the set's place without its record is left alone (RecoverDelete): the folder
  // the delete kept for the user's files, which holds none of a set's.
  if (!fs.isDir(aside) && fs.isDir(dir) && !fs.isLink(dir) && !HoldsRecordFile(fs, dir, records) &&
      HoldsLoopFiles(fs, dir))
    return notASet;
  return {};
}

JournalStage StageOf(const Journal& journal) {
  return NameOf(journal.path).startsWith(QLatin1String("SetCleanUp-")) ? JournalStage::CleanUp
                                                                       : JournalStage::Change;
}

// The folders a journal names that its change (or its clean-up) takes up: a change's set and
// its work folders, a clean-up's work folders; nothing when the change is of a kind this version
// does not know.
std::optional<QStringList> FoldersOf(const Journal& journal) {
  if (!journal.readable) return std::nullopt;
  const QString kind = Field(journal, "kind");
  const bool change = StageOf(journal) == JournalStage::Change;
  std::vector<const char*> keys;
  if (kind == QLatin1String("open")) keys = {"staging", "aside"};
  if (kind == QLatin1String("pack")) keys = {"aside"};
  if (kind == QLatin1String("save"))
    keys = change ? std::vector{"target", "staging", "aside"} : std::vector{"aside"};
  if (kind == QLatin1String("rename")) keys = {"from", "to"};
  if (kind == QLatin1String("delete")) keys = {"dir", "aside"};
  if (keys.empty()) {
    if (change) return std::nullopt;
    return QStringList{};  // a clean-up of a kind not known removes nothing
  }
  QStringList folders;
  for (const char* key : keys)
    if (const QString path = Field(journal, key); !path.isEmpty()) folders << Clean(path);
  return folders;
}

bool Overlaps(const QStringList& folders, const QStringList& held) {
  for (const QString& a : folders)
    for (const QString& b : held)
      if (Within(a, b) || Within(b, a)) return true;
  return false;
}

// Removes the work folders a clean-up journal names; false when a removal failed.
bool RemoveWork(SetFileSystem& fs, const Journal& journal) {
  const QString kind = Field(journal, "kind");
  if (kind == QLatin1String("open")) return RemoveOpenWork(fs, journal);
  if (kind == QLatin1String("save")) return RemoveSaveWork(fs, journal);
  return true;  // nothing this version knows to remove
}

// Carries out one clean-up journal that passed its checks, and removes it. A work folder this
// user may not empty (WhyNotRemovable) no later start could remove either: where `told` is given,
// it gets a line that names the folder and why, and the journal goes, so that the user hears of
// it once and no start tries again without a word.
void CleanUp(SetFileSystem& fs, const Journal& journal, QStringList& done,
             QStringList* told = nullptr) {
  const QString kind = Field(journal, "kind");
  if (!RemoveWork(fs, journal)) {
    QStringList stays;
    if (told)
      for (const QString& dir : FoldersOf(journal).value_or(QStringList{}))
        if (const QString why = WhyNotRemovable(fs, dir); !why.isEmpty())
          stays << QStringLiteral("\"%1\":\r\n%2").arg(Native(dir), why);
    if (stays.isEmpty()) {
      done << QStringLiteral("the work folders of a finished %1 stay for the next time").arg(kind);
      return;
    }
    *told << stays;
    done << QStringLiteral("the work folders of a finished %1 are left to the user: %2")
                .arg(kind, stays.join(QLatin1Char(' ')));
    if (auto r = fs.removeFile(journal.path); !r) done << r.error();
    return;
  }
  done << QStringLiteral("the work folders of a finished %1 were removed").arg(kind);
  if (auto r = fs.removeFile(journal.path); !r) done << r.error();
}

// Another file system, seen without some folders: the take-ups of work folders that older
// versions left never see the folders of a change whose journal stays.
class WithoutFolders : public ForwardingFileSystem {
 public:
  WithoutFolders(SetFileSystem& inner, const QStringList& hidden)
      : ForwardingFileSystem(inner), hidden_(hidden) {}
  QStringList dirs(const QString& dir) const override {
    QStringList shown;
    for (const QString& name : inner_.dirs(dir))
      if (!Overlaps({Clean(dir + QLatin1Char('/') + name)}, hidden_)) shown << name;
    return shown;
  }

 private:
  QStringList hidden_;
};

}  // namespace

QString WhyNotCarriedOut(const SetFileSystem& fs, const Journal& journal, const QString& storeDir,
                         const QString& setsRoot) {
  const QString kind = Field(journal, "kind");
  const JournalStage stage = StageOf(journal);
  if (kind == QLatin1String("open")) return WhyNotOpen(fs, journal, storeDir);
  if (kind == QLatin1String("save")) return WhyNotSave(fs, journal, stage, storeDir, setsRoot);
  if (stage == JournalStage::CleanUp) return {};  // nothing else is cleaned up
  if (kind == QLatin1String("pack")) return WhyNotPack(fs, journal, storeDir);
  if (kind == QLatin1String("rename")) return WhyNotRename(fs, journal, storeDir, setsRoot);
  if (kind == QLatin1String("delete")) return WhyNotDelete(fs, journal, storeDir, setsRoot);
  return {};  // a kind this version does not know is not carried out
}

std::vector<JournalLeft> JournalsNotCarriedOut(const SetFileSystem& fs, const QString& journalDir,
                                               const QString& storeDir, const QString& setsRoot) {
  std::vector<JournalLeft> left;
  for (JournalStage stage : {JournalStage::Change, JournalStage::CleanUp}) {
    for (const Journal& journal : ReadJournals(fs, journalDir, stage)) {
      const QString why =
          journal.readable ? WhyNotCarriedOut(fs, journal, storeDir, setsRoot) : journal.why;
      if (!why.isEmpty()) left.push_back({journal.path, why, FoldersOf(journal)});
    }
  }
  return left;
}

namespace {

// Each journal (with its change, where what is left of it names it) and why, one after another.
QString JournalNames(const SetFileSystem& fs, const std::vector<JournalLeft>& journals) {
  // A journal cut short may still say which change it was; no more of it is read than a journal
  // can be.
  static const QRegularExpression kindIn(QStringLiteral("\"kind\":\"([a-z]+)\""));
  QStringList names;
  for (const JournalLeft& journal : journals) {
    const QRegularExpressionMatch kind =
        kindIn.match(QString::fromUtf8(fs.readUpTo(journal.path, kMaxJournalBytes)));
    names << (kind.hasMatch() ? ChangeName(kind.captured(1)) + QStringLiteral(": ") : QString()) +
                 QStringLiteral("\"%1\"\r\n%2").arg(Native(journal.path), journal.why);
  }
  return names.join(QStringLiteral("\r\n"));
}

// What the user is told of journals that are not carried out while everything else was: the
// folders they name stay as they are.
QString HeldBackText(const SetFileSystem& fs, const std::vector<JournalLeft>& journals) {
  QStringList folders;
  for (const JournalLeft& journal : journals)
    for (const QString& folder : journal.folders.value_or(QStringList{}))
      if (!folders.contains(Native(folder))) folders << Native(folder);
  return QStringLiteral(
             "A Change Of The Working Image Store Or Of A Saved Image Set Was Not Finished, And "
             "Its Journal Is Not Carried Out:\r\n%1\r\n\r\nWhat It Names Is Left As It "
             "Is:\r\n%2\r\n"
             "Everything Else Was Put Right. Check What Those Folders Hold, Then Remove The "
             "Journal; Until Then This Message Comes At Every Start.")
      .arg(JournalNames(fs, journals), folders.join(QStringLiteral("\r\n")));
}

}  // namespace

bool HeldBack(const std::vector<JournalLeft>& journals, const QString& dir) {
  for (const JournalLeft& journal : journals)
    if (!journal.folders || Overlaps(*journal.folders, {Clean(dir)})) return true;
  return false;
}

QString JournalsNotCarriedOutText(const SetFileSystem& fs, const std::vector<JournalLeft>& journals,
                                  const QString& storeDir, const QString& setsRoot) {
  QString text =
      QStringLiteral(
          "A Change Of The Working Image Store Or Of A Saved Image Set Was Not Finished, And Its "
          "Journal Cannot Be Read Or Is Not Carried Out:\r\n%1\r\n\r\n")
          .arg(JournalNames(fs, journals));
  text += QStringLiteral(
              "Nothing Was Put Right Or Cleaned Up: The Working Image Store \"%1\" "
              "And The Saved Image Sets In \"%2\" Are As They Were.\r\n"
              "Check What They Hold, Then Remove The Journal; Until Then This Message "
              "Comes At Every Start.")
              .arg(Native(storeDir), Native(setsRoot));
  return text;
}

SetRecovery RecoverSetChanges(SetFileSystem& fs, const QString& journalDir, const QString& storeDir,
                              const QString& setsRoot) {
  SetRecovery recovery;
  QStringList& done = recovery.done;
  // A journal that did not reach the disk whole says nothing of what its change did: no step of
  // any change, nor any clean-up, is taken beside it. One that names what no change works on is
  // no journal of this program's, or one this version cannot carry out: the folders it names
  // stay as they are, and everything else is put right.
  const std::vector<JournalLeft> left = JournalsNotCarriedOut(fs, journalDir, storeDir, setsRoot);
  if (std::any_of(left.begin(), left.end(),
                  [](const JournalLeft& journal) { return !journal.folders; })) {
    for (const JournalLeft& journal : left)
      done << QStringLiteral("the journal %1 is not carried out; nothing was put right: %2")
                  .arg(journal.path, journal.why);
    recovery.message = JournalsNotCarriedOutText(fs, left, storeDir, setsRoot);
    return recovery;
  }
  QStringList kinds, kept;
  QStringList held;  // the folders of the changes whose journals stay
  QStringList refused;
  for (const JournalLeft& journal : left) {
    done << QStringLiteral("the journal %1 is not carried out; what it names was left: %2")
                .arg(journal.path, journal.why);
    held << *journal.folders;
    refused << journal.path;
  }
  for (const Journal& journal : ReadJournals(fs, journalDir)) {
    if (refused.contains(journal.path)) continue;
    const QString kind = journal.data.value(QStringLiteral("kind")).toString();
    // A change of the folders a journal that is not carried out names waits with them.
    if (const std::optional<QStringList> folders = FoldersOf(journal);
        folders && Overlaps(*folders, held)) {
      held << *folders;
      kinds << QStringLiteral("%1 (Its Journal \"%2\" Stays)")
                   .arg(ChangeName(kind), Native(journal.path));
      done << QStringLiteral("an interrupted %1 waits beside a journal not carried out: %2")
                  .arg(kind, journal.path);
      continue;
    }
    bool finished = false;
    if (kind == QLatin1String("open")) {
      finished = RecoverOpen(fs, journal);
    } else if (kind == QLatin1String("save")) {
      finished = RecoverSave(fs, journal);
    } else if (kind == QLatin1String("pack")) {
      finished = RecoverPack(fs, journal);
    } else if (kind == QLatin1String("rename")) {
      finished = RecoverRename(fs, journal);
    } else if (kind == QLatin1String("delete")) {
      finished = RecoverDelete(fs, journal, &kept);
    } else {
      finished = true;  // nothing this version knows to do
    }
    if (!finished) {
      held << FoldersOf(journal).value_or(QStringList{});
      kinds << QStringLiteral("%1 (Its Journal \"%2\" Stays)")
                   .arg(ChangeName(kind), Native(journal.path));
      done << QStringLiteral("an interrupted %1 could not be finished; its journal %2 stays")
                  .arg(kind, journal.path);
      continue;
    }
    done << QStringLiteral("an interrupted %1 was finished").arg(kind);
    if (auto r = fs.removeFile(journal.path); !r) done << r.error();
  }
  // A change that could not be finished holds back only what touches its own folders.
  QStringList leftToUser;
  done << RemoveFinishedWork(fs, journalDir, storeDir, setsRoot, &leftToUser);
  for (const Journal& journal : ReadJournals(fs, journalDir, JournalStage::CleanUp))
    held << FoldersOf(journal).value_or(QStringList{});
  WithoutFolders seen(fs, held);
  if (!storeDir.isEmpty()) {
    for (const QString& dir :
         RecoverOldOpenFolders(seen, storeDir) + RemoveOldPackFolders(seen, storeDir))
      done << QStringLiteral("taken up: %1").arg(dir);
  }
  if (!setsRoot.isEmpty()) {
    kept << RecoverDeletingFolders(seen, {journalDir, storeDir, setsRoot});
    for (const QString& dir : RecoverOldSaveFolders(seen, setsRoot))
      done << QStringLiteral("taken up: %1").arg(dir);
    // A set of the sets folder that is gone (its record too, where a delete kept the folder for
    // the user's files) names the loop no more.
    if (!storeDir.isEmpty()) {
      const std::optional<LoopName> shown = ReadLoopName(fs, storeDir);
      if (shown && !shown->path.isEmpty() &&
          QDir::cleanPath(QFileInfo(shown->setDir()).path()) == QDir::cleanPath(setsRoot) &&
          !fs.isFile(shown->setDir() + QLatin1Char('/') + shown->file))
        if (auto r = WriteLoopName(fs, storeDir, {}); !r) done << r.error();
    }
  }
  QStringList parts;
  std::vector<JournalLeft> stays;
  for (const JournalLeft& journal : left)
    if (fs.isFile(journal.path)) stays.push_back(journal);
  if (!stays.empty()) parts << HeldBackText(fs, stays);
  if (!kinds.isEmpty())
    parts << QStringLiteral(
                 "A Change Of The Working Image Store Or Of A Saved Image Set Could Not "
                 "Be Finished:\r\n%1\r\n\r\nThe Working Image Store Is \"%2\", The "
                 "Saved Image Sets Are In \"%3\".\r\nIt Is Tried Again When Cumulor Starts "
                 "Again.")
                 .arg(kinds.join(QStringLiteral("\r\n")), Native(storeDir), Native(setsRoot));
  if (!kept.isEmpty()) {
    for (const QString& text : kept)
      done << QStringLiteral("a deleted set's folder was kept: ") + text;
    parts << QStringLiteral("The Deleting Of A Saved Image Set Was Finished.\r\n") +
                 kept.join(QStringLiteral("\r\n"));
  }
  if (!leftToUser.isEmpty())
    parts << QStringLiteral(
                 "The Old Copy That A Finished Change Left Could Not Be Removed, And Is Left To "
                 "You:\r\n%1\r\nIt Holds Nothing But Old Copies: Remove It Yourself.")
                 .arg(leftToUser.join(QStringLiteral("\r\n")));
  recovery.message = parts.join(QStringLiteral("\r\n\r\n"));
  return recovery;
}

QStringList RemoveFinishedWork(SetFileSystem& fs, const QString& journalDir,
                               const QString& storeDir, const QString& setsRoot,
                               QStringList* leftToUser) {
  QStringList done;
  QStringList held;
  for (const Journal& journal : ReadJournals(fs, journalDir)) {
    const std::optional<QStringList> folders = FoldersOf(journal);
    // A change whose folders cannot be told comes first, at the next start.
    if (!folders) return done;
    held << *folders;
  }
  for (const Journal& journal : ReadJournals(fs, journalDir, JournalStage::CleanUp)) {
    if (!journal.readable) continue;
    if (const QString why = WhyNotCarriedOut(fs, journal, storeDir, setsRoot); !why.isEmpty()) {
      done << QStringLiteral("the journal %1 is not carried out: %2").arg(journal.path, why);
      continue;
    }
    if (Overlaps(FoldersOf(journal).value_or(QStringList{}), held)) {
      done << QStringLiteral("the journal %1 waits for the change beside it").arg(journal.path);
      continue;
    }
    CleanUp(fs, journal, done, leftToUser);
  }
  return done;
}

QStringList RemoveWorkOf(SetFileSystem& fs, const ChangePlaces& places,
                         const QStringList& journals) {
  QStringList done;
  for (const QString& path : journals) {
    if (!fs.isFile(path)) continue;  // taken up already
    const Journal journal = ReadJournal(fs, path);
    const QString why = journal.readable
                            ? WhyNotCarriedOut(fs, journal, places.storeDir, places.setsRoot)
                            : journal.why;
    if (!why.isEmpty()) {
      done << QStringLiteral("the journal %1 is not carried out: %2").arg(path, why);
      continue;
    }
    CleanUp(fs, journal, done);
  }
  return done;
}

}  // namespace sets
