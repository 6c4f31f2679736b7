#include "app/logic/link_url.h"

#include <QUrl>

namespace app {

namespace {

bool IsLocalPath(const QString& text) {
  return text.startsWith(QLatin1Char('/')) && !text.startsWith(QLatin1String("//"));
}

// The page of a link that came from the network: not empty (the program's own request), and
// neither a file address nor an absolute local path.
bool IsNetworkPage(const QString& page) {
  const QString text = page.trimmed();
  if (text.isEmpty() || IsLocalPath(text)) return false;
  return QUrl(text, QUrl::TolerantMode).scheme().toLower() != QLatin1String("file");
}

}  // namespace

bool MayOpenOutside(const QString& url, const QString& fromPage) {
  const QString text = url.trimmed();
  if (text.isEmpty()) return false;
  const bool local = text.startsWith(QLatin1Char('/'));
  if (local && !IsLocalPath(text)) return false;
  QString scheme;
  if (!local) {
    const QUrl address(text, QUrl::TolerantMode);
    if (!address.isValid()) return false;
    scheme = address.scheme().toLower();
  }
  const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
  if (IsNetworkPage(fromPage)) return web;
  return web || local || scheme == QLatin1String("file");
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
