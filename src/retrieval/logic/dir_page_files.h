#pragma once
// The radar files a directory page lists, by the one rule that the start's parse, every refresh
// and the latest-files list share. A link counts when, made absolute against the page,
//   - it holds a "/" (an address without one names no file of the directory),
//   - it is on the page's own server (scheme, host and port of its LocationURL, when the page
//     has an absolute one): a link to another server names no file of this directory,
//   - it is in the page's own folder (with an absolute LocationURL): its path, as sent, is the
//     folder's followed by the file name, so that no "../", escaped "/" or other folder counts,
//   - its last path segment is a radar file name with a real date and time (RadarFileFromUrl),
//   - its stamp is no later than notAfter, when given: a stamp far ahead of the clock would stay
//     the newest for ever and hide every image that comes after it; such a file is passed over
//     and named, so that the user can be told,
//   - it is not the file given last: a file the page links twice in a row (a listing's icon
//     and its name, or the same name spelt two ways) is given once.
// The page is walked from its last link to its first (the server lists oldest first, so newest
// first here), one link at a time: only the files taken are held, whatever the page's size.
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

#include "platform/system/types.h"
#include "retrieval/logic/dir_page_document.h"
#include "retrieval/logic/radar_file_name.h"

namespace retrieval {

// How far ahead of the clock a stamp may lie and still count (clocks and servers drift, and a
// wrong time zone on either side moves a stamp by hours).
inline constexpr int AheadAllowanceDays = 1;
// The latest stamp that counts at nowUtc; nothing when nowUtc is not a valid time.
std::optional<Date> LatestStampAllowed(const QDateTime& nowUtc);

class DirPageFiles {
 public:
  // The page must outlive the walk.
  DirPageFiles(const DirPageDocument& page, std::optional<Date> notAfter);

  // The next file walking back from the end of the page; nothing once the first link is passed.
  std::optional<RadarFile> Previous();
  // The file name of the newest file passed over for a stamp after notAfter among the links
  // walked so far; empty when none.
  const QString& PassedOverAhead() const { return ahead_; }

 private:
  const DirPageDocument& page_;
  QUrl location_;
  bool checkServer_ = false;
  QString folder_;  // with checkServer_: the path of the page's folder, ending in "/"
  std::optional<Date> notAfter_;
  int next_ = -1;  // the link the next Previous() reads first
  QString ahead_;
  QString lastGiven_;  // the name of the file given last
};

}  // namespace retrieval
