/*
 * Shifts the loop's frame directories down by one, so that frame 1 is dropped and an empty last
 * frame appears, and repairs a shift that was cut short. ShiftLoopDirs parks frame 1 under a
 * temporary name ending in a tag hashed from the record file, renames frames 2 to frames down one
 * place and then makes the last frame. FinishInterruptedShift finds the temporaries, completes the
 * renames and reuses a temporary as the last frame. RemoveFinishedShifts deletes the temporaries
 * whose tag differs from the record's current tag. The hook runs before each file-system step.
 */
#include "retrieval/logic/loop_shift.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include "platform/system/bounded_read.h"

namespace retrieval {

namespace {

const QString kShiftInfix = QStringLiteral("-shift-");
constexpr qint64 kTaggedBytes = 64 * 1024;

QString Frame(const QString& loopSetPath, int n) { return loopSetPath + QString::number(n); }

void Step(const ShiftStepHook& hook) {
  if (hook) hook();
}

bool Rename(const QString& from, const QString& to, const ShiftStepHook& hook = {}) {
  // A target that already exists makes the rename fail without running the hook, so an existing
  // directory is never overwritten.
  if (QFileInfo::exists(to)) return false;
  Step(hook);
  return QDir().rename(from, to);
}

bool RemoveFiles(const QString& dir, const ShiftStepHook& hook = {}) {
  QDir d(dir);
  bool all = true;
  // Only files, hidden and system ones included, are removed; subdirectories stay. A failed
  // removal does not stop the loop, and the result tells whether every removal succeeded.
  for (const QString& name : d.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    Step(hook);
    all = d.remove(name) && all;
  }
  return all;
}

// The record's tag: what a temporary directory's name carries after its last dot. A record is a
// few hundred bytes; of a damaged, bigger file only the start counts.
QString RecordTag(const QString& recordPath) {
  const platform::Result<platform::FileStart> read =
      platform::ReadFileStart(recordPath, kTaggedBytes);
  const QByteArray bytes = read ? read->bytes : QByteArray();
  // The tag is the first 16 hex digits of the SHA-1 of at most the first 64 KiB; an unreadable
  // record hashes as empty bytes and still gives a tag.
  return QString::fromLatin1(
      QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(16));
}

// The tag in a temporary directory's name; empty for an older version's, which has none.
QString TagOf(const QString& tempName) {
  const qsizetype dot = tempName.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : tempName.mid(dot + 1);
}

QStringList Temps(const QString& loopSetPath) {
  const QFileInfo prefix(loopSetPath);
  // Matches directories beside the loop set whose names are its last component, then "-shift-",
  // then anything.
  return prefix.dir().entryList({prefix.fileName() + kShiftInfix + QLatin1Char('*')},
                                QDir::Dirs | QDir::NoDotAndDotDot);
}

}  // namespace

platform::Result<> ShiftLoopDirs(const QString& loopSetPath, const QString& recordPath, int frames,
                                 const ShiftStepHook& beforeEachStep) {
  if (frames < 1) return platform::Failure{QStringLiteral("no frames to shift")};
  // A name no frame can have: the frames' names end in a number.
  const QString temp = loopSetPath + kShiftInfix +
                       QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('.') +
                       RecordTag(recordPath);
  const QString first = Frame(loopSetPath, 1);
  if (!QFileInfo(first).isDir()) {
    return platform::Failure{QStringLiteral("the directory %1 is missing").arg(first)};
  }
  if (!Rename(first, temp, beforeEachStep))
    return platform::Failure{QStringLiteral("cannot rename %1").arg(first)};
  QString error;
  // Example with 4 frames: 2 to 1 and 3 to 2 succeed, then 4 to 3 fails with moved at 3; the undo
  // renames 2 back to 3 and 1 to 2, then the temporary back to 1.
  int moved = 1;  // directories j + 1 -> j done for j < moved
  for (int j = 1; j < frames; ++j) {
    if (!Rename(Frame(loopSetPath, j + 1), Frame(loopSetPath, j), beforeEachStep)) {
      error = QStringLiteral("cannot rename %1 to %2")
                  .arg(Frame(loopSetPath, j + 1), Frame(loopSetPath, j));
      break;
    }
    moved = j + 1;
  }
  if (error.isEmpty()) {
    Step(beforeEachStep);
    // The loop has moved the last frame down one place, so its name is now free to be made again.
    if (!QDir().mkdir(Frame(loopSetPath, frames)))
      error = QStringLiteral("cannot make %1").arg(Frame(loopSetPath, frames));
  }
  if (!error.isEmpty()) {
    // Undo in reverse order.
    for (int j = moved - 1; j >= 1; --j)
      QDir().rename(Frame(loopSetPath, j), Frame(loopSetPath, j + 1));
    QDir().rename(temp, first);
    return platform::Failure{error};
  }
  return platform::Ok();
}

platform::Result<ShiftFinished> FinishInterruptedShift(const QString& loopSetPath,
                                                       const QString& recordPath, int frames) {
  const QStringList temps = Temps(loopSetPath);
  ShiftFinished finished;
  if (temps.isEmpty()) return finished;
  finished.found = true;
  const QString tag = RecordTag(recordPath);
  for (const QString& name : temps)
    finished.recordBefore = finished.recordBefore || TagOf(name).isEmpty() || TagOf(name) == tag;
  // The frames below the gap have moved; those above it move now.
  int gap = 0;
  for (int n = 1; n <= frames && gap == 0; ++n) {
    // gap is the first missing frame number; 0 means every frame from 1 to frames exists, and no
    // renames are done.
    if (!QFileInfo(Frame(loopSetPath, n)).isDir()) gap = n;
  }
  if (gap > 0) {
    // Example with 4 frames: 1 and 2 exist and 3 is missing, so gap is 3; renaming 4 to 3 leaves 4
    // free for the last frame.
    for (int j = gap; j < frames; ++j) {
      if (!Rename(Frame(loopSetPath, j + 1), Frame(loopSetPath, j)))
        return platform::Failure{QStringLiteral("cannot rename %1 to %2")
                                     .arg(Frame(loopSetPath, j + 1), Frame(loopSetPath, j))};
    }
  }
  const QString last = Frame(loopSetPath, frames);
  // The result of RemoveFiles is not checked here.
  if (finished.recordBefore) RemoveFiles(last);
  const QDir loopDir = QFileInfo(loopSetPath).dir();
  for (const QString& name : temps) {
    const QString temp = loopDir.filePath(name);
    // The temporary directory becomes the last frame where it has none.
    if (!QFileInfo::exists(last)) {
      RemoveFiles(temp);
      // Only the first temporary whose rename succeeds becomes the last frame; the rest, along
      // with any whose rename fails, are deleted with their contents.
      if (QDir().rename(temp, last)) continue;
    }
    QDir(temp).removeRecursively();
  }
  // mkpath also makes any missing parent directories.
  if (!QFileInfo::exists(last)) QDir().mkpath(last);
  return finished;
}

void RemoveFinishedShifts(const QString& loopSetPath, const QString& recordPath,
                          const ShiftStepHook& beforeEachStep) {
  const QString tag = RecordTag(recordPath);
  const QDir loopDir = QFileInfo(loopSetPath).dir();
  for (const QString& name : Temps(loopSetPath)) {
    // A temporary with no tag or with the current tag is left for FinishInterruptedShift.
    if (TagOf(name).isEmpty() || TagOf(name) == tag) continue;
    const QString temp = loopDir.filePath(name);
    RemoveFiles(temp, beforeEachStep);
    Step(beforeEachStep);
    // rmdir removes only an empty directory, and RemoveFiles leaves subdirectories behind, so a
    // temporary that holds one stays, and the rmdir result is not checked.
    QDir().rmdir(temp);
  }
}

}  // namespace retrieval
