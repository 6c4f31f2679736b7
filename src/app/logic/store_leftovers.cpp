#include "app/logic/store_leftovers.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "app/state/process_state.h"
#include "platform/system/atomic_file.h"

namespace app {

namespace {

// The suffix a download adds while the file waits for the rest of its pass.
const QString kStagedSuffix = QStringLiteral(".new");

// Strips one writer's suffix; false when the name ends in none.
bool StripOne(QString& name) {
  if (name.endsWith(kStagedSuffix) && name.size() > kStagedSuffix.size()) {
    name.chop(kStagedSuffix.size());
    return true;
  }
  const QString target = platform::TargetOfTemporaryName(name);
  if (!target.isEmpty()) {
    name = target;
    return true;
  }
  // Older writers: six letters and digits, never a plain lower-case word such as "backup".
  static const QRegularExpression older(QStringLiteral("^(.+)\\.([A-Za-z0-9]{6})$"));
  static const QRegularExpression word(QStringLiteral("^[a-z]{6}$"));
  const QRegularExpressionMatch m = older.match(name);
  if (m.hasMatch() && !word.match(m.captured(2)).hasMatch()) {
    name = m.captured(1);
    return true;
  }
  return false;
}

}  // namespace

QString WrittenNameOf(const QString& name) {
  QString base = name;
  while (StripOne(base)) {}
  return base;
}

bool HasWriterSuffix(const QString& name) { return WrittenNameOf(name) != name; }

bool IsLeftoverFileName(const QString& name) {
  // The files the program writes whole or downloads beside their place.
  static const QRegularExpression kept(
      QStringLiteral("^(file[0-7]\\.(gif|jpg)|CurrSetRec\\.sis|CurrSetName\\.txt|CurrWorld\\.txt|"
                     "Orig5img\\.htm|Ref3img\\.htm|NWSGsite\\.gif|zOpCity[^/]*\\.gif|"
                     "[^/]+\\.ini|[^/]+\\.journal)$"),
      QRegularExpression::CaseInsensitiveOption);
  if (!HasWriterSuffix(name)) return false;
  return kept.match(WrittenNameOf(name)).hasMatch();
}

QStringList RemoveLeftoverFiles(const Paths& paths) {
  QStringList dirs{paths.UserAppDir};
  if (!paths.UserAppDir.isEmpty()) dirs << paths.UserAppDir + QStringLiteral("/OpCities");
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
