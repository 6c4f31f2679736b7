// A download abandoned while it stalled: by the program's close, by the session's end or the
// Shut-Down button, or given up by the user (Esc). What its pass keeps, asks and does next.
#include <QDirIterator>

#include "platform/inet/inet_errors.h"
#include "process_fixture.h"

namespace retrieval {
namespace {

using ProcessCutShortTest = ProcessFixture;

enum class Why { Close, Request, GivenUp };

// Every picture of the working store with its bytes; also the downloads not yet in their
// places (".new") when asked.
QMap<QString, QByteArray> Store(bool withNew = false) {
  QMap<QString, QByteArray> files;
  QDirIterator it(app::State().paths.UserAppDir + QStringLiteral("/Loop Images"), QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    if (file.endsWith(u".sis") || (!withNew && file.endsWith(u".new"))) continue;
    files.insert(file, testsupport::readAll(file));
  }
  return files;
}

TEST_F(ProcessCutShortTest, ADownloadAbandonedOnRequestKeepsNothingOfItsPass) {
  app::State().settings.MaxStartImages = 1;
  struct Case {
    const char* name;
    const char* at;  // the download abandoned: the first whose address holds this
    Why why;
  };
  const Case cases[] = {
      {"overlay pass, the close", "/Topo/", Why::Close},
      {"overlay pass, Shut-Down", "/Rivers/", Why::Request},
      {"overlay pass, given up", "/County/", Why::GivenUp},
      {"image pass, the close", "/RadarImg/", Why::Close},
      {"image pass, Shut-Down", "/RadarImg/", Why::Request},
      {"image pass, given up", "/Warnings/", Why::GivenUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::State().form1.Closing = false;
    // Given up: the question is answered No, and the shut-down says so.
    app::ScopedMsgScript messages{{app::MsgAnswerNo}};
    int abandoned = 0;
    int afterwards = 0;
    QMap<QString, QByteArray> before;
    download_ = [&](const QString& url, const QString& path) {
      if (abandoned > 0) ++afterwards;
      if (abandoned == 0 && url.contains(QLatin1String(c.at))) {
        ++abandoned;
        before = Store();
        if (c.why == Why::Close) app::State().form1.Closing = true;
        if (c.why == Why::GivenUp) process_->GiveUpDownloads();
        return platform::E_ABORT;
      }
      return platform::URLDownloadToFileA(url, path);
    };
    Start();
    // The pass has returned by the time the next event runs.
    ASSERT_TRUE(RunUntil([&] { return abandoned == 1; }, 60000));
    const int stage = P().ProcStage;
    // Nothing of the pass stayed, not even beside the working files.
    EXPECT_EQ(Store(/*withNew=*/true), before);

    switch (c.why) {
      case Why::Close:
        // Nothing more: no file of the pass, no retry, no refresh, no message.
        Run(20000);
        EXPECT_EQ(Store(true), before);
        EXPECT_EQ(afterwards, 0);
        EXPECT_EQ(P().ProcStage, stage);
        EXPECT_TRUE(messages.calls().empty());
        break;
      case Why::Request:
        // Nothing said; the pass runs again once the process is free, and the start ends well.
        EXPECT_TRUE(messages.calls().empty());
        EXPECT_TRUE(RunUntil([&] { return StartDone(1); }, 60000));
        EXPECT_GT(afterwards, 0);
        EXPECT_TRUE(messages.calls().empty());
        break;
      case Why::GivenUp:
        // The pass fetched nothing more and asked as for files the server did not give.
        EXPECT_EQ(afterwards, 0);
        ASSERT_GE(messages.calls().size(), 1u);
        EXPECT_EQ(messages.calls()[0].kind, app::MsgYesNo);
        EXPECT_TRUE(messages.calls()[0].text.startsWith(u"Some Of This Set's Files"))
            << messages.calls()[0].text.toStdString();
        EXPECT_EQ(P().NavActive, app::NavChain::Off);  // No: shut down
        break;
    }
  }
}

}  // namespace
}  // namespace retrieval
