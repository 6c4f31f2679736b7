/*
 * Turns a local path into a fully percent-encoded file URL.
 */
#include "retrieval/logic/file_url.h"

#include <QUrl>

namespace retrieval {

QString FileUrl(const QString& path) {
  if (path.isEmpty()) return QString();
  return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

}  // namespace retrieval
