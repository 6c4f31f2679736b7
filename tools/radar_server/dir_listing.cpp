/*
 * Builds a directory page as HTML and reads its sort query. ParseListingSort turns the query into
 * a ListingSort; DirectoryPageHtml sorts the entries by it, then writes the heading, the two sort
 * forms from SortHead, the parent link from ParentDirPath and one row per entry, and returns the
 * page as UTF-8.
 */
#include "dir_listing.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace radar_server {

namespace {

QString Escape(const QString& text) { return text.toHtmlEscaped(); }

// One column head: a form that asks for this column, ascending unless it is already the
// ascending sort column.
QString SortHead(const QString& label, QChar column, const ListingSort& sort, bool isColumn) {
  // Descending is asked for only when this column is already sorted ascending: with the table by
  // name ascending, "Name" sends O=D, while "Name" again or "Last modified" sends O=A.
  const bool nextDescending = isColumn && !sort.descending;
  return QStringLiteral(
             "<th><form method=\"get\" action=\"\" style=\"margin:0\">"
             "<input type=\"hidden\" name=\"C\" value=\"%1\">"
             "<input type=\"hidden\" name=\"O\" value=\"%2\">"
             "<input type=\"submit\" value=\"%3\"></form></th>")
      .arg(QString(column), QString(QChar(nextDescending ? u'D' : u'A')), Escape(label));
}

}  // namespace

ListingSort ParseListingSort(const QString& query) {
  ListingSort sort;
  QString q = query;
  // ';' and '&' both separate pairs, so "C=M;O=D" and "C=M&O=D" read alike; a later pair of the
  // same key overrides an earlier one.
  q.replace(u';', u'&');
  for (const QString& pair : q.split(u'&', Qt::SkipEmptyParts)) {
    // A pair without '=' takes the whole pair as its key and an empty value, which matches no
    // case.
    const QString key = pair.section(u'=', 0, 0);
    const QString value = pair.section(u'=', 1);
    if (key == u"C") {
      if (value == u"M")
        sort.column = SortColumn::Modified;
      else if (value == u"N")
        sort.column = SortColumn::Name;
    } else if (key == u"O") {
      if (value == u"D")
        sort.descending = true;
      else if (value == u"A")
        sort.descending = false;
    }
  }
  return sort;
}

QString ParentDirPath(const QString& dirPath) {
  QStringList seg = dirPath.split(u'/', Qt::SkipEmptyParts);
  // "/" and "" give no segments and so no parent; "/ridge/" has none left after the last is
  // removed and gives "/".
  if (seg.isEmpty()) return {};
  seg.removeLast();
  return seg.isEmpty() ? QStringLiteral("/") : u'/' + seg.join(u'/') + u'/';
}

QByteArray DirectoryPageHtml(const QString& dirPath, std::vector<ListingEntry> entries,
                             const ListingSort& sort) {
  // A stable sort keeps entries that are equal in the sort column in the order they came.
  // Descending swaps the operands instead of negating the test, so equal entries keep that order
  // in both directions.
  std::stable_sort(
      entries.begin(), entries.end(), [&](const ListingEntry& a, const ListingEntry& b) {
        const bool less =
            sort.column == SortColumn::Modified ? a.modified < b.modified : a.name < b.name;
        const bool greater =
            sort.column == SortColumn::Modified ? b.modified < a.modified : b.name < a.name;
        return sort.descending ? greater : less;
      });

  // Title and heading drop the trailing '/' except for "/" itself: "/ridge/RadarImg/" shows as
  // "/ridge/RadarImg".
  const QString shown = dirPath.size() > 1 && dirPath.endsWith(u'/') ? dirPath.chopped(1) : dirPath;
  QString html;
  html += QStringLiteral(
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">\n<html>\n <head>\n");
  html += QStringLiteral("  <title>Index of %1</title>\n </head>\n <body>\n").arg(Escape(shown));
  html += QStringLiteral("<h1>Index of %1</h1>\n<table>\n").arg(Escape(shown));
  html +=
      QStringLiteral("<tr><th>&nbsp;</th>") +
      SortHead(QStringLiteral("Name"), u'N', sort, sort.column == SortColumn::Name) +
      SortHead(QStringLiteral("Last modified"), u'M', sort, sort.column == SortColumn::Modified) +
      QStringLiteral("</tr>\n<tr><th colspan=\"3\"><hr></th></tr>\n");

  const QString parent = ParentDirPath(dirPath);
  if (!parent.isEmpty())
    html += QStringLiteral(
                "<tr><td>[DIR]</td><td><a href=\"%1\">Parent Directory</a></td>"
                "<td>&nbsp;</td></tr>\n")
                .arg(Escape(parent));
  for (const ListingEntry& e : entries) {
    // The link is dirPath joined directly to the name, so dirPath needs its trailing '/'; a
    // directory gets a '/' in both its link and its text.
    const QString href = dirPath + e.name + (e.isDir ? QStringLiteral("/") : QString());
    // The C locale gives English month names whatever the system locale, and the time is shown in
    // UTC.
    const QString when =
        e.modified.isValid()
            ? QLocale::c().toString(e.modified.toUTC(), QStringLiteral("dd-MMM-yyyy HH:mm"))
            : QStringLiteral("-");
    html += QStringLiteral(
                "<tr><td>%1</td><td><a href=\"%2\">%3</a></td><td align=\"right\">%4</td></tr>\n")
                .arg(e.isDir ? QStringLiteral("[DIR]") : QStringLiteral("[IMG]"), Escape(href),
                     Escape(e.name + (e.isDir ? QStringLiteral("/") : QString())), when);
  }
  html += QStringLiteral("<tr><th colspan=\"3\"><hr></th></tr>\n</table>\n");
  html += QStringLiteral("<address>cumulor-radar-server</address>\n</body></html>\n");
  return html.toUtf8();
}

}  // namespace radar_server
