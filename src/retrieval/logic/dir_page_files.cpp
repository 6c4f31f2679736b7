#include "retrieval/logic/dir_page_files.h"

#include "platform/system/dates.h"

namespace retrieval {

namespace {

// The folder of an absolute address as written on the wire: its path up to the last "/".
QString FolderOf(const QUrl& url) {
  const QString path = url.path(QUrl::FullyEncoded);
  return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

}  // namespace

std::optional<Date> LatestStampAllowed(const QDateTime& nowUtc) {
  if (!nowUtc.isValid()) return std::nullopt;
  return platform::DateTimeToDate(nowUtc.addDays(AheadAllowanceDays));
}

DirPageFiles::DirPageFiles(const DirPageDocument& page, std::optional<Date> notAfter)
    : page_(page),
      location_(page.LocationURL()),
      checkServer_(!location_.isEmpty() && !location_.isRelative()),
      folder_(checkServer_ ? FolderOf(location_) : QString()),
      notAfter_(notAfter),
      next_(page.LinkCount() - 1) {}

std::optional<RadarFile> DirPageFiles::Previous() {
  while (next_ >= 0) {
    const int i = next_--;
    if (!page_.MayNameFile(i)) continue;
    QUrl url(page_.Link(i));
    if (checkServer_) {
      url = location_.resolved(url);
      if (url.scheme().compare(location_.scheme(), Qt::CaseInsensitive) != 0 ||
          url.host().compare(location_.host(), Qt::CaseInsensitive) != 0 ||
          url.port(-1) != location_.port(-1))
        continue;
    } else if (!url.toString(QUrl::FullyEncoded).contains(QLatin1Char('/'))) {
      continue;  // (an absolute address always has one)
    }
    std::optional<RadarFile> file = RadarFileFromUrl(url);
    if (!file) continue;
    // A file of the page's own folder, named as it is there: "../", an escaped "/" or another
    // folder of the server ("/etc/") lead elsewhere, whatever name they end in.
    if (checkServer_ && url.path(QUrl::FullyEncoded) != folder_ + file->fileName) continue;
    // A file linked again beside itself (a listing's icon and name) is one file.
    if (file->fileName == lastGiven_) continue;
    if (notAfter_ && file->time > *notAfter_) {
      if (ahead_.isEmpty()) ahead_ = file->fileName;
      continue;
    }
    lastGiven_ = file->fileName;
    return file;
  }
  return std::nullopt;
}

}  // namespace retrieval
