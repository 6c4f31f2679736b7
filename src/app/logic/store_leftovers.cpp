#include "app/logic/store_leftovers.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "app/state/process_state.h"

namespace app {

bool IsLeftoverFileName(const QString& name) {
  // The files the program writes whole or downloads beside their place.
  static const QRegularExpression leftover(
      QStringLiteral("^((file[0-7]\\.(gif|jpg)|CurrSetRec\\.sis|CurrWorld\\.txt|Orig5img\\.htm|"
                     "Ref3img\\.htm)\\.(new|[0-9a-f]{1,16}\\.tmp|[A-Za-z0-9]{6})|"
                     "[^/]+\\.ini\\.[0-9a-f]{1,16}\\.tmp)$"),
      QRegularExpression::CaseInsensitiveOption);
  return leftover.match(name).hasMatch();
}

QStringList RemoveLeftoverFiles(const Paths& paths) {
  QStringList dirs{paths.UserAppDir};
  if (!paths.LoopSetPath.isEmpty()) {
    dirs << QFileInfo(paths.LoopSetPath).absolutePath();
    for (int n = 1; n <= MaxFrames; ++n) dirs << paths.LoopSetPath + QString::number(n);
  }
  QStringList removed;
  for (const QString& dir : dirs) {
    if (dir.isEmpty()) continue;
    QDir d(dir);
    for (const QString& name : d.entryList(QDir::Files | QDir::Hidden)) {
      if (IsLeftoverFileName(name) && d.remove(name)) removed << d.filePath(name);
    }
  }
  return removed;
}

}  // namespace app
