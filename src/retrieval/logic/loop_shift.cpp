#include "retrieval/logic/loop_shift.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace retrieval {

namespace {

QString Frame(const QString& loopSetPath, int n) { return loopSetPath + QString::number(n); }

bool Rename(const QString& from, const QString& to) {
  return !QFileInfo::exists(to) && QDir().rename(from, to);
}

}  // namespace

LoopShift ShiftLoopDirs(const QString& loopSetPath, int frames) {
  LoopShift result;
  if (frames < 1) {
    result.error = QStringLiteral("no frames to shift");
    return result;
  }
  // A name no frame can have: the frames' names end in a number.
  const QString temp = loopSetPath + QStringLiteral("-shift-") +
                       QUuid::createUuid().toString(QUuid::WithoutBraces);
  const QString first = Frame(loopSetPath, 1);
  if (!QFileInfo(first).isDir()) {
    result.error = QStringLiteral("the directory %1 is missing").arg(first);
    return result;
  }
  if (!Rename(first, temp)) {
    result.error = QStringLiteral("cannot rename %1").arg(first);
    return result;
  }
  int moved = 1;  // directories j + 1 -> j done for j < moved
  for (int j = 1; j < frames; ++j) {
    if (!Rename(Frame(loopSetPath, j + 1), Frame(loopSetPath, j))) {
      result.error = QStringLiteral("cannot rename %1 to %2")
                         .arg(Frame(loopSetPath, j + 1), Frame(loopSetPath, j));
      break;
    }
    moved = j + 1;
  }
  if (!result.error.isEmpty() || !Rename(temp, Frame(loopSetPath, frames))) {
    if (result.error.isEmpty()) {
      result.error = QStringLiteral("cannot rename the first frame to %1").arg(Frame(loopSetPath, frames));
    }
    // Undo in reverse order.
    for (int j = moved - 1; j >= 1; --j) QDir().rename(Frame(loopSetPath, j), Frame(loopSetPath, j + 1));
    QDir().rename(temp, first);
    return result;
  }
  // The old first frame's files go only once every directory stands under its new name.
  QDir last(Frame(loopSetPath, frames));
  for (const QString& name : last.entryList(QDir::Files | QDir::Hidden | QDir::System)) last.remove(name);
  result.ok = true;
  return result;
}

}  // namespace retrieval
