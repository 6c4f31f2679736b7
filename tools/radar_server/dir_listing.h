#pragma once
// Directory pages in the style of a common web server's listing: a title and heading "Index of
// <path>", a table whose first link is the parent directory and whose further links are the
// entries, sorted by name (so a site's radar files run oldest to newest, the newest last).
// The column heads sort the table (C=N or M, O=A or D, as that server takes them), but they are
// small forms, not links: a page's links are the parent and the files and nothing else, which
// is what a reader of the page that walks its links from the last one back relies on.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

namespace radar_server {

struct ListingEntry {
  QString name;  // file or directory name, without a trailing "/"
  bool isDir = false;
  QDateTime modified;  // UTC; invalid shows "-"
};

enum class SortColumn { Name, Modified };

struct ListingSort {
  SortColumn column = SortColumn::Name;
  bool descending = false;
};

// Reads "C=N;O=D" or "C=M&O=A" (any other value keeps the default, name ascending).
ListingSort ParseListingSort(const QString& query);

// The page of directory `dirPath` ("/ridge/RadarImg/N0R/ATX/"), its links absolute paths:
// first the parent (none for "/"), then the entries in the given order. Names are escaped.
QByteArray DirectoryPageHtml(const QString& dirPath, std::vector<ListingEntry> entries,
                             const ListingSort& sort = {});

// The parent of a directory path: "/ridge/RadarImg/N0R/" for "/ridge/RadarImg/N0R/ATX/";
// empty for "/".
QString ParentDirPath(const QString& dirPath);

}  // namespace radar_server
