/*
 * Plans and carries out the deletion of ticked frames and the packing down of the rest in a store
 * folder, guarded by a journal. PlanPack works out the moves. CarryOutPack writes a journal
 * holding the aside folder's name, the folders to vacate, the moves and the new record in hex,
 * then builds a Pack from that same journal data and drives it forward. Pack::forward can run
 * again from any state a step left and still finish, so RecoverPack replays a journal at start;
 * back undoes a forward whose record never landed. The record file's bytes are the commit mark:
 * once they equal the journal's record, the pack counts as done and only the aside folder is
 * cleaned.
 */
#include "sets/logic/frame_pack.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include "sets/logic/set_folder.h"
#include "sets/logic/set_layout.h"
#include "sets/logic/sets_log.h"

namespace sets {

namespace {

QString Join(const QString& a, const QString& b) { return a + QLatin1Char('/') + b; }

// The steps of a pack, as its journal holds them.
struct Pack {
  QString store, aside;
  std::vector<int> vacate;  // frame folders that go aside first
  std::vector<FrameMove> moves;
  // The encoded new store record; when the store's record file holds exactly these bytes, the pack
  // is finished.
  QByteArray record;

  // Built from the journal object, so that CarryOutPack and RecoverPack run the very same steps; a
  // missing key gives an empty string or an empty list.
  explicit Pack(const QJsonObject& j)
      : store(j.value(QStringLiteral("store")).toString()),
        aside(j.value(QStringLiteral("aside")).toString()),
        record(BytesOfHex(j.value(QStringLiteral("record")))) {
    for (const QJsonValue& v : j.value(QStringLiteral("vacate")).toArray())
      vacate.push_back(v.toInt());
    for (const QJsonValue& v : j.value(QStringLiteral("moves")).toArray()) {
      const QJsonArray m = v.toArray();
      moves.push_back({m.at(0).toInt(), m.at(1).toInt()});
    }
  }

  QString frame(int n) const { return Join(store, FrameDirName(n)); }
  QString asideFrame(int n) const { return Join(aside, FrameDirName(n)); }
  QString recordPath() const { return Join(store, CurrSetRecName()); }

  // From any state a step left, on to the packed store; each step is taken once. The record
  // is written only when every folder stands in its new place.
  platform::Result<> forward(SetFileSystem& fs) const {
    // Reading one byte past the record's size means a longer file never compares equal. An exact
    // match means an earlier run already wrote the record, so nothing is redone.
    if (fs.readUpTo(recordPath(), record.size() + 1) == record) return platform::Ok();
    // The folder the frames go aside to is made here; a link in its place is refused.
    if (fs.isLink(aside) || !fs.isDir(aside))
      if (auto r = fs.makeDir(aside); !r) return r;
    // Each rename is skipped when its target already exists or its source is gone, so a step
    // finished before a kill is not repeated. For example, once frame 3 went aside, frame(3) is
    // absent and asideFrame(3) is present, and the loop passes it over.
    for (int n : vacate)
      if (!fs.isDir(asideFrame(n)) && fs.isDir(frame(n)))
        if (auto r = fs.rename(frame(n), asideFrame(n)); !r) return r;
    // Moves come in ascending target order from PlanPack. A frame only moves down, to a place that
    // was vacated or moved from earlier in the list, so its target is free when its turn comes.
    for (const FrameMove& m : moves)
      if (!fs.isDir(frame(m.to)) && fs.isDir(frame(m.from)))
        if (auto r = fs.rename(frame(m.from), frame(m.to)); !r) return r;
    // Every frame folder from 1 to MaxFrames is made here, so the store keeps a full set of
    // folders; the places freed at the top come out empty.
    for (int n = 1; n <= app::MaxFrames; ++n)
      if (!fs.isDir(frame(n)))
        if (auto r = fs.makeDir(frame(n)); !r) return r;
    // This write is the commit point that both forward's first check and CarryOutPack's failure
    // path test.
    return fs.writeFile(recordPath(), record);
  }

  // Back from a forward that failed before its record was written.
  platform::Result<> back(SetFileSystem& fs) const {
    // Moves are undone newest first. When both ends exist and the source place holds no files,
    // that place is removed first, because rename refuses to replace an existing folder.
    for (auto it = moves.crbegin(); it != moves.crend(); ++it) {
      if (fs.isDir(frame(it->from)) && fs.isDir(frame(it->to)) &&
          fs.files(frame(it->from)).isEmpty())
        if (auto r = fs.removeDir(frame(it->from)); !r) return r;  // made empty by the forward
      if (!fs.isDir(frame(it->from)) && fs.isDir(frame(it->to)))
        if (auto r = fs.rename(frame(it->to), frame(it->from)); !r) return r;
    }
    // Vacated folders come back last, in reverse order, and only where an aside copy exists; an
    // empty folder made in their place must go first for the same no-replace reason.
    for (auto it = vacate.crbegin(); it != vacate.crend(); ++it) {
      if (!fs.isDir(asideFrame(*it))) continue;
      if (fs.isDir(frame(*it)) && fs.files(frame(*it)).isEmpty() && fs.dirs(frame(*it)).isEmpty())
        if (auto r = fs.removeDir(frame(*it)); !r) return r;
      if (auto r = fs.rename(asideFrame(*it), frame(*it)); !r) return r;
    }
    return platform::Ok();
  }

  // Removes the aside folder with its contents. A failure, or a removal that leaves files behind,
  // is only logged and does not change the caller's result.
  void clean(SetFileSystem& fs) const {
    const platform::Result<bool> removed = RemoveLoopFiles(fs, aside, {});
    if (!removed || !*removed)
      qCWarning(lcSets) << "the deleted frames' files were not all removed:" << aside
                        << (removed ? QString() : removed.error());
  }
};

}  // namespace

// Example: used frames 1 to 5 with 2 and 4 ticked give deleted {2,4}, remaining 3, source 1,3,5 at
// places 1 to 3, and the moves 3→2 and 5→3. Frame 1 stays where it is and adds no move.
PackPlan PlanPack(const app::FrameArray<Integer>& tabUsed, const app::FrameArray<Integer>& ticked) {
  PackPlan plan;
  for (int n = 1; n <= app::MaxFrames; ++n) {
    // A frame not marked used (TabUsed not 1) is neither deleted nor kept, even when ticked.
    if (tabUsed[n] != 1) continue;
    if (ticked[n] == 1) {
      plan.deleted.push_back(n);
      continue;
    }
    ++plan.remaining;
    plan.source[plan.remaining] = n;
    if (plan.remaining != n) plan.moves.push_back({n, plan.remaining});
  }
  return plan;
}

platform::Result<> CarryOutPack(SetFileSystem& fs, const QString& storeDir, const PackPlan& plan,
                                const QByteArray& record, const QString& journalDir) {
  // Aside first: the deleted frames, and free places a frame moves to (files a frame dropped
  // earlier left there). Only folders that exist, so that the steps can be told done or not.
  app::FrameArray<bool> leaves, moving;
  for (int n : plan.deleted) leaves[n] = true;
  for (const FrameMove& m : plan.moves) moving[m.from] = true;
  // A target that no frame moves away from is a deleted or unused place; whatever it holds goes
  // aside so the incoming rename finds it free. In the example above, target 2 goes aside, and
  // target 3 does not, since frame 3 moves away.
  for (const FrameMove& m : plan.moves)
    if (!moving[m.to]) leaves[m.to] = true;
  QJsonArray vacate, moves;
  for (int n = 1; n <= app::MaxFrames; ++n)
    if (leaves[n] && fs.isDir(Join(storeDir, FrameDirName(n)))) vacate.append(n);
  for (const FrameMove& m : plan.moves) moves.append(QJsonArray{m.from, m.to});
  QJsonObject data;
  data.insert(QStringLiteral("kind"), QStringLiteral("pack"));
  data.insert(QStringLiteral("store"), storeDir);
  // A name not yet taken beside the store, ".deleting" or ".deleting-2" and so on, so no earlier
  // leftover is reused; RemoveOldPackFolders later finds it by that prefix.
  data.insert(QStringLiteral("aside"), FreeName(fs, storeDir, QStringLiteral(".deleting")));
  data.insert(QStringLiteral("vacate"), vacate);
  data.insert(QStringLiteral("moves"), moves);
  data.insert(QStringLiteral("record"), HexOf(record));
  // The Pack is built from the data being journaled, so the live run and a recovery read the same
  // steps.
  const Pack pack(data);
  // The journal is written before any folder moves; if it cannot be written, nothing is touched
  // and its error is returned.
  const auto journal = WriteJournal(fs, journalDir, data);
  if (!journal) return platform::Failure{journal.error()};
  if (auto r = pack.forward(fs); !r) {
    // A forward that failed after its record landed counts as done and goes on to the success
    // path; otherwise its steps are undone.
    if (fs.readUpTo(pack.recordPath(), record.size() + 1) != record) {
      // If the undo fails too, the journal is kept so that the next start's recovery can finish
      // the pack, and the message says so.
      if (auto back = pack.back(fs); !back) {
        qCWarning(lcSets) << "could not move back:" << back.error();
        return platform::Failure{
            QStringLiteral("%1\r\nThe Delete Is Finished When Cumulor Starts Again.")
                .arg(r.error())};
      }
      pack.clean(fs);
      (void)fs.removeFile(journal->path);
      return platform::Failure{r.error()};
    }
  }
  pack.clean(fs);
  if (auto r = fs.removeFile(journal->path); !r) qCWarning(lcSets) << r.error();
  return platform::Ok();
}

bool RecoverPack(SetFileSystem& fs, const Journal& journal) {
  const Pack pack(journal.data);
  // A journal that lacks the store, the aside folder or the record cannot be replayed and counts
  // as not finished.
  if (pack.store.isEmpty() || pack.aside.isEmpty() || pack.record.isEmpty()) return false;
  if (auto r = pack.forward(fs); !r) {
    qCWarning(lcSets) << "an interrupted delete could not be finished:" << r.error();
    // With the record already in place the pack is committed, and back would reverse it, so the
    // call answers false without undoing or cleaning.
    if (fs.readUpTo(pack.recordPath(), pack.record.size() + 1) == pack.record) return false;
    if (auto back = pack.back(fs); !back) return false;
  }
  // Reached after a forward that finished or a back that succeeded.
  pack.clean(fs);
  return true;
}

QStringList RemoveOldPackFolders(SetFileSystem& fs, const QString& storeDir) {
  // Older versions kept the deleted frames' files under "<frame>-<file>" names.
  static const QRegularExpression older(QStringLiteral("^\\d{1,2}-file[5-7]\\.gif(-\\d+)?$"));
  QStringList removed;
  // Every store folder whose name starts with ".deleting" is handled here, whether or not a
  // journal names it.
  for (const QString& name : fs.dirs(storeDir)) {
    if (!name.startsWith(QStringLiteral(".deleting"))) continue;
    const QString aside = Join(storeDir, name);
    for (const QString& file : fs.files(aside))
      if (older.match(file).hasMatch()) (void)fs.removeFile(Join(aside, file));
    const platform::Result<bool> gone = RemoveLoopFiles(fs, aside, {});
    if (!gone || !*gone) qCWarning(lcSets) << "left behind:" << aside;
    // A folder is answered as taken up even when files were left behind in it.
    removed << aside;
  }
  return removed;
}

}  // namespace sets
