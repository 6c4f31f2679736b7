// A download given a small bound (a world file) refuses a larger answer early: nothing is
// written, and the server is stopped long before it has sent it.
#include "platform/inet/inet_errors.h"
#include "platform/inet/url_download.h"
#include "platform/web/qt_print.h"
#include "platform/web/test_http_server.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QFile>

namespace platform {
namespace {

TEST(UrlDownloadBound, AnAnswerLargerThanTheBoundIsRefusedEarly) {
  constexpr qint64 kBound = 4096;
  constexpr qint64 kHuge = qint64(60) * 1024 * 1024;
  TestHttpServer server;
  testsupport::TempDir tmp;
  struct Case {
    const char* name;
    qint64 size;
    bool unsized;
    bool written;
  };
  const Case cases[] = {
      {"within the bound", 200, false, true},
      {"declared larger", kHuge, false, false},
      {"larger, without a length", kHuge, true, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = QStringLiteral("/w%1.gfw").arg(++n);
    CannedResponse answer{200, "text/plain", "0.0103\r\n"};
    answer.generatedBytes = c.size;
    answer.unsized = c.unsized;
    server.route(path, answer);
    const QString target = tmp.file(QStringLiteral("CurrWorld%1.txt").arg(n));
    QString reason;
    const Long code = URLDownloadToFileA(server.url(path), target, &reason, kBound);
    EXPECT_EQ(code == 0, c.written) << reason.toStdString();
    EXPECT_EQ(QFile::exists(target), c.written);
    if (!c.written) {
      EXPECT_EQ(code, INET_E_DOWNLOAD_FAILURE);
      EXPECT_LT(server.bytesSent(path), 16 * 1024 * 1024);
    }
  }
}

}  // namespace
}  // namespace platform
