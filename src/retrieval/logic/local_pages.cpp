/*
 * Builds the two local HTML pages, each as one QString (header, image blocks, footer), and
 * converts it to Windows-1252 bytes before writing it in one atomic step. The byte builders stay
 * apart from the writers so that a page can be made without touching the disk; the writers add the
 * native path to any failure text.
 */
#include "retrieval/logic/local_pages.h"

#include <QDir>

#include "platform/system/atomic_file.h"
#include "platform/system/cp1252.h"
#include "retrieval/logic/server_urls.h"

namespace retrieval {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString Header(const QString& title) {
  QString page;
  page += QStringLiteral("<html>") + kCrLf;
  page += kCrLf;
  page += QStringLiteral("<head>") + kCrLf;
  page += QStringLiteral("<meta http-equiv=\"Content-Type\"") + kCrLf;
  page += QStringLiteral("content=\"text/html; charset=iso-8859-1\">") + kCrLf;
  page += QStringLiteral("<meta name=\"GENERATOR\" content=\"Microsoft FrontPage Express 2.0\">") +
          kCrLf;
  page += QStringLiteral("<title>") + title + QStringLiteral("</title>") + kCrLf;
  page += QStringLiteral("</head>") + kCrLf;
  page += kCrLf;
  page += QStringLiteral("<body bgcolor=\"#FFFFFF\">") + kCrLf;
  page += kCrLf;
  return page;
}

// A URL from the server root of a map link goes into an attribute: escaped, so that a quote or
// an angle bracket in it cannot end the attribute. Ordinary URLs come out unchanged.
QString ImageBlock(const QString& url) {
  return QStringLiteral("<p><img") + kCrLf + QStringLiteral("src=\"") + url.toHtmlEscaped() +
         QStringLiteral("\"></p>") + kCrLf + kCrLf;
}

QByteArray Finish(QString page) {
  page += QStringLiteral("<p>&nbsp;</p>") + kCrLf;
  page += QStringLiteral("</body>") + kCrLf;
  page += QStringLiteral("</html>");
  return platform::ToCp1252(page);
}

platform::Result<> WritePage(const QString& path, const QByteArray& bytes) {
  // Made again for every refresh: whole by the rename, not worth a flush to the disk.
  const platform::Result<> written =
      platform::WriteFileAtomically(path, bytes, platform::SyncToDisk::No);
  if (!written) {
    return platform::Failure{QStringLiteral("\"%1\" could not be written: %2")
                                 .arg(QDir::toNativeSeparators(path), written.error())};
  }
  return platform::Ok();
}

}  // namespace

QByteArray Orig5ImgPageBytes(const app::ProcessState& process) {
  QString page = Header(QStringLiteral("Sample 5 Images"));
  // Each URL in this range gets its own block, including an empty one.
  for (int n = FileTopo; n <= FileCities; ++n) page += ImageBlock(process.ImageUrls[n]);
  return Finish(page);
}

std::optional<QByteArray> Ref3ImgPageBytes(const app::ProcessState& process) {
  if (process.DirStamps.isEmpty()) return std::nullopt;
  bool isNumber = false;
  // DirStamps(0) holds the count as text; blanks around it are allowed.
  const int count = process.DirStamps.at(0).trimmed().toShort(&isNumber);
  // Example: {"2", s1, s2} passes because 2 is at most 3 - 1; {"3", s1, s2}, "-1" or "x" gives
  // nothing. A count of 0 yields a page with no image blocks.
  if (!isNumber || count < 0 || count > process.DirStamps.size() - 1) return std::nullopt;

  QString page = Header(QStringLiteral("Sample Refresh 3 Images"));
  for (int i = 1; i <= count; ++i) {
    // Three blocks per stamp, in DirStamps order, so two stamps give six blocks.
    for (int n = FileRadar; n <= FileLegend; ++n) {
      page += ImageBlock(LayerUrl(n, process.ServerBase, process.ProductCode, process.SiteId,
                                  process.DirStamps.at(i)));
    }
  }
  return Finish(page);
}

platform::Result<> WriteOrig5ImgPage(const app::ProcessState& process, const QString& orig5Path) {
  return WritePage(orig5Path, Orig5ImgPageBytes(process));
}

platform::Result<> WriteRef3ImgPage(const app::ProcessState& process, const QString& ref3Path) {
  const auto bytes = Ref3ImgPageBytes(process);
  // Without bytes nothing is written, so the page already at the path stays as it was.
  if (!bytes) {
    return platform::Failure{
        QStringLiteral("\"%1\" not written: no image times were chosen from the "
                       "directory page")
            .arg(QDir::toNativeSeparators(ref3Path))};
  }
  return WritePage(ref3Path, *bytes);
}

}  // namespace retrieval
