/*
 * Makes each link of the page absolute against its LocationURL, fully encoded; the links come back
 * unchanged when that address is empty or relative.
 */
#include "retrieval/logic/dir_page_document.h"

#include <QUrl>

namespace retrieval {

QStringList AbsoluteLinks(const DirPageDocument& document) {
  const QStringList links = document.Links();
  const QUrl base(document.LocationURL());
  if (base.isEmpty() || base.isRelative()) return links;
  QStringList absolute;
  absolute.reserve(links.size());
  for (const QString& link : links) {
    absolute.append(base.resolved(QUrl(link)).toString(QUrl::FullyEncoded));
  }
  return absolute;
}

}  // namespace retrieval
