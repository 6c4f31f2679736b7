// Huge answers where the process expects a small file: the world file of a start and the
// directory page of a start or a refresh. Each is refused early, with the message that names
// what went wrong, and logged; the server is stopped long before it has sent the answer.
#include <QtGlobal>

#include <gtest/gtest.h>

#include "platform/web/test_http_server.h"
#include "process_fixture.h"
#include "retrieval/logic/process_texts.h"

namespace retrieval {
namespace {

// One MiB. The bounds below test that the server sent under 16 MiB of answers of 60 or 125 MiB.
constexpr qint64 kMB = 1024 * 1024;
constexpr char kDirPagePath[] = "/ridge/RadarImg/N0R/ATX/";
constexpr char kWorldFilePath[] = "/ridge/Overlays/County/Short/ATX_County_Short.gfw";

// The warnings logged while it lives.
class LogCapture {
 public:
  // The previous handler is kept so the destructor can restore it. current_ is static because a Qt
  // message handler is a plain function with no object of its own.
  LogCapture() : previous_(qInstallMessageHandler(&LogCapture::Handle)) { current_ = this; }
  ~LogCapture() {
    qInstallMessageHandler(previous_);
    current_ = nullptr;
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const QStringList& lines() const { return lines_; }

 private:
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Only warnings are kept, each prefixed with its logging category, so a check can find the
    // reason in either part.
    if (current_ && type == QtWarningMsg)
      current_->lines_ << QString::fromLatin1(context.category) + QStringLiteral(": ") + text;
  }
  static inline LogCapture* current_ = nullptr;
  QtMessageHandler previous_;
  QStringList lines_;
};

class OversizedAnswersTest : public ProcessFixture {
 protected:
  // The pattern is the body given, and generatedBytes the total size the server is to produce from
  // it.
  static platform::CannedResponse Huge(qint64 bytes, const char* type, const QByteArray& pattern) {
    platform::CannedResponse r{200, type, pattern};
    r.generatedBytes = bytes;
    return r;
  }

  platform::TestHttpServer http_;
};

TEST_F(OversizedAnswersTest, AHugeWorldFileEndsTheStartWithTheWorldFileMessage) {
  struct Case {
    const char* name;
    bool unsized;
  };
  // Once with the size announced and once without, so the refusal must also come from counting the
  // bytes as they arrive.
  const Case cases[] = {{"with its length", false}, {"without a length", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::CannedResponse answer = Huge(60 * kMB, "text/plain", "0.0103\r\n");
    answer.unsized = c.unsized;
    http_.route(QString::fromLatin1(kWorldFilePath), answer);
    // The same server serves both cases, so bytes and hits are measured from here.
    const qint64 sentBefore = http_.bytesSent(QString::fromLatin1(kWorldFilePath));
    const int hitsBefore = http_.allHits();
    app::ScopedMsgScript messages;
    LogCapture log;
    process_->StartRefreshProcess(http_.url(QStringLiteral("/")),
                                  http_.url(QStringLiteral("/radar/radar.php?rid=atx&product=N0R")),
                                  QStringLiteral("N0R"), QStringLiteral("ATX"));
    ASSERT_TRUE(RunUntil([&] { return P().NavActive == app::NavChain::Off; }, 60000));
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.calls()[0].text, Wb2NavigateErrorText());
    // Nothing else of the start was asked for.
    EXPECT_EQ(http_.allHits() - hitsBefore, 1);
    // The world file was cut off well before its 60 MiB were sent.
    EXPECT_LT(http_.bytesSent(QString::fromLatin1(kWorldFilePath)) - sentBefore, 16 * kMB);
    EXPECT_TRUE(log.lines().join('\n').contains(QStringLiteral("world file")))
        << log.lines().join('\n').toStdString();
  }
}

TEST_F(OversizedAnswersTest, ADirectoryPageOverTheLimitIsToldAsSuch) {
  enum class Reader { Start, Refresh };
  struct Case {
    const char* name;
    Reader reader;
  };
  const Case cases[] = {{"the start", Reader::Start}, {"a refresh", Reader::Refresh}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    http_.route(QString::fromLatin1(kDirPagePath),
                Huge(125 * kMB, "text/html", "<a href=\"ATX_20061015_1432_N0R.gif\">x</a>\n"));
    const qint64 sentBefore = http_.bytesSent(QString::fromLatin1(kDirPagePath));
    const QString base = http_.url(QStringLiteral("/ridge/RadarImg"));
    // At the start, the overlays and the world file come from the stand-in, the page from here.
    form_->Timer3.onTimer = nullptr;
    form_->Timer3.onTimer = [this, start = c.reader == Reader::Start, base] {
      // Only once the overlay stage is reached does the base switch to this server, so the earlier
      // files still come from where the start fetches them.
      if (start && P().ProcStage == app::StageOverlays) P().RadarImgBase = base;
      process_->Timer3_Timer();
    };
    app::ScopedMsgScript messages;
    LogCapture log;
    if (c.reader == Reader::Start) {
      Start();
      ASSERT_TRUE(RunUntil([&] { return P().NavActive == app::NavChain::Off; }, 60000));
    } else {
      Start();
      ASSERT_TRUE(RunUntil([&] { return StartDone(3); }, 60000));
      P().RadarImgBase = base;
      P().ToFetch = 1;
      // An oversized page makes the refresh Failed, not Dropped or NoNewImage.
      EXPECT_EQ(process_->RefreshNow(), RefreshProcess::Refresh::Failed);
    }
    ASSERT_EQ(messages.calls().size(), 1u);
    const QString text = messages.calls()[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("NWS Dir Page Is Too Large: 125 MB\r\n")))
        << text.toStdString();
    // The size message replaces the connection wording, so the user is told the page was too
    // large, not that the link is down.
    EXPECT_FALSE(text.contains(QStringLiteral("You May Not Be Connected")));
    EXPECT_LT(http_.bytesSent(QString::fromLatin1(kDirPagePath)) - sentBefore, 16 * kMB);
    EXPECT_TRUE(log.lines().join('\n').contains(QStringLiteral("too large")))
        << log.lines().join('\n').toStdString();
  }
}

}  // namespace
}  // namespace retrieval
