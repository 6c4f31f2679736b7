#include "retrieval/logic/file_url.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace retrieval {
namespace {

// Paths keep their case (the file system tells "Cumulor" from "cumulor"), and characters that
// mean something in a URL are encoded so that the browser finds the same file again.
TEST(FileUrl, KeepsCaseAndEncodesWhatAUrlWouldMisread) {
  struct Case {
    QString path;
    const char* url;
  };
  const Case cases[] = {
      {"/home/Ann B/.local/share/Cumulor/Orig5img.htm",
       "file:///home/Ann%20B/.local/share/Cumulor/Orig5img.htm"},
      {"/data/#1 Radar/100%/Ref3img.htm", "file:///data/%231%20Radar/100%25/Ref3img.htm"},
      {"/data/Caf\u00e9/Ref3img.htm", "file:///data/Caf%C3%A9/Ref3img.htm"},
      {"/data/a?b/x.htm", "file:///data/a%3Fb/x.htm"},
  };
  for (const auto& c : cases) {
    const QString url = FileUrl(c.path);
    EXPECT_EQ(url.toStdString(), c.url);
    EXPECT_EQ(QUrl(url).toLocalFile(), c.path) << c.url;
  }
  EXPECT_TRUE(FileUrl("").isEmpty());
}

}  // namespace
}  // namespace retrieval
