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

platform::Result<> ShiftLoopDirs(const QString& loopSetPath, int frames) {
  if (frames < 1) return platform::Failure{QStringLiteral("no frames to shift")};
  // A name no frame can have: the frames' names end in a number.
  const QString temp =
      loopSetPath + QStringLiteral("-shift-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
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
  if (!error.isEmpty() || !Rename(temp, Frame(loopSetPath, frames))) {
    if (error.isEmpty()) {
      error = QStringLiteral("cannot rename the first frame to %1").arg(Frame(loopSetPath, frames));
    }
    // Undo in reverse order.
    for (int j = moved - 1; j >= 1; --j)
      QDir().rename(Frame(loopSetPath, j), Frame(loopSetPath, j + 1));
    QDir().rename(temp, first);
    return platform::Failure{error};
  }
  // The old first frame's files go only once every directory stands under its new name.
  QDir last(Frame(loopSetPath, frames));
  for (const QString& name : last.entryList(QDir::Files | QDir::Hidden | QDir::System))
    last.remove(name);
  return platform::Ok();
}

}  // namespace retrieval
