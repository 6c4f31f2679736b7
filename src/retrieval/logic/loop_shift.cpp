#include "retrieval/logic/loop_shift.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace retrieval {

namespace {

const QString kShiftInfix = QStringLiteral("-shift-");

QString Frame(const QString& loopSetPath, int n) { return loopSetPath + QString::number(n); }

bool Rename(const QString& from, const QString& to) {
  return !QFileInfo::exists(to) && QDir().rename(from, to);
}

bool RemoveFiles(const QString& dir) {
  QDir d(dir);
  bool all = true;
  for (const QString& name : d.entryList(QDir::Files | QDir::Hidden | QDir::System))
    all = d.remove(name) && all;
  return all;
}

// The temporary directory becomes the last frame; when that fails the last frame is made anew,
// so that the next image has its directory.
void ReleaseTemp(const QString& temp, const QString& last) {
  if (Rename(temp, last)) return;
  QDir(temp).removeRecursively();
  QDir().mkpath(last);
}

}  // namespace

platform::Result<> ShiftLoopDirs(const QString& loopSetPath, int frames,
                                 const std::function<void()>& whileMoved) {
  if (frames < 1) return platform::Failure{QStringLiteral("no frames to shift")};
  // A name no frame can have: the frames' names end in a number.
  const QString temp =
      loopSetPath + kShiftInfix + QUuid::createUuid().toString(QUuid::WithoutBraces);
  const QString first = Frame(loopSetPath, 1);
  if (!QFileInfo(first).isDir()) {
    return platform::Failure{QStringLiteral("the directory %1 is missing").arg(first)};
  }
  if (!Rename(first, temp)) return platform::Failure{QStringLiteral("cannot rename %1").arg(first)};
  QString error;
  int moved = 1;  // directories j + 1 -> j done for j < moved
  for (int j = 1; j < frames; ++j) {
    if (!Rename(Frame(loopSetPath, j + 1), Frame(loopSetPath, j))) {
      error = QStringLiteral("cannot rename %1 to %2")
                  .arg(Frame(loopSetPath, j + 1), Frame(loopSetPath, j));
      break;
    }
    moved = j + 1;
  }
  if (!error.isEmpty()) {
    // Undo in reverse order.
    for (int j = moved - 1; j >= 1; --j)
      QDir().rename(Frame(loopSetPath, j), Frame(loopSetPath, j + 1));
    QDir().rename(temp, first);
    return platform::Failure{error};
  }
  // The old first frame's files go only once every directory stands under its new name.
  RemoveFiles(temp);
  if (whileMoved) whileMoved();
  ReleaseTemp(temp, Frame(loopSetPath, frames));
  return platform::Ok();
}

platform::Result<bool> FinishInterruptedShift(const QString& loopSetPath, int frames) {
  const QFileInfo prefix(loopSetPath);
  QDir loopDir = prefix.dir();
  const QStringList temps = loopDir.entryList({prefix.fileName() + kShiftInfix + QLatin1Char('*')},
                                              QDir::Dirs | QDir::NoDotAndDotDot);
  if (temps.isEmpty()) return false;
  // The frames below the gap have moved; those above it move now.
  int gap = 0;
  for (int n = 1; n <= frames && gap == 0; ++n) {
    if (!QFileInfo(Frame(loopSetPath, n)).isDir()) gap = n;
  }
  if (gap > 0) {
    for (int j = gap; j < frames; ++j) {
      if (!Rename(Frame(loopSetPath, j + 1), Frame(loopSetPath, j)))
        return platform::Failure{QStringLiteral("cannot rename %1 to %2")
                                     .arg(Frame(loopSetPath, j + 1), Frame(loopSetPath, j))};
    }
  }
  const QString last = Frame(loopSetPath, frames);
  for (const QString& name : temps) {
    const QString temp = loopDir.filePath(name);
    if (!QFileInfo::exists(last)) {
      RemoveFiles(temp);
      ReleaseTemp(temp, last);
    } else {
      QDir(temp).removeRecursively();
    }
  }
  return true;
}

}  // namespace retrieval
