#include "app/logic/link_url.h"

#include <QUrl>

namespace app {

bool MayOpenOutside(const QString& url) {
  const QString text = url.trimmed();
  if (text.isEmpty()) return false;
  if (text.startsWith(QLatin1Char('/'))) return !text.startsWith(QLatin1String("//"));
  const QUrl address(text, QUrl::TolerantMode);
  if (!address.isValid()) return false;
  const QString scheme = address.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
         scheme == QLatin1String("file");
}

QStringList SiblingProgramCandidates(const QString& appDir) {
  QStringList candidates;
  QString dir = appDir;
  while (dir.size() > 1 && dir.endsWith(QLatin1Char('/'))) dir.chop(1);
  for (int level = 0; level < 2; ++level) {
    const qsizetype slash = dir.lastIndexOf(QLatin1Char('/'));
    if (slash < 0 || dir == QLatin1String("/")) break;
    dir = dir.left(slash);  // "" for a directory in the root
    candidates << dir + QLatin1String(SiblingProgramPath);
  }
  return candidates;
}

}  // namespace app
