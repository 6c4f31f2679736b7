// The directory page read off the event loop gives what the parse over the whole page gives, in
// every mode, and a read that is dropped changes nothing.
#include "retrieval/windows/dir_page_read.h"

#include <QTimer>

#include <gtest/gtest.h>

#include "platform/system/dates.h"
#include "platform/web/document_load.h"
#include "retrieval/logic/latest_files.h"
#include "retrieval/windows/browser_dir_page.h"

namespace retrieval {
namespace {

const QUrl kPageUrl(QStringLiteral("http://radar.test/ridge/RadarImg/N0R/ATX/"));

Date At(int day, int hour, int minute) {
  return *platform::PartsToDate({2006, 10, day, hour, minute, 0});
}

QByteArray Name(int day, int hour, int minute) {
  return QStringLiteral("ATX_200610%1_%2%3_N0R.gif")
      .arg(day, 2, 10, QLatin1Char('0'))
      .arg(hour, 2, 10, QLatin1Char('0'))
      .arg(minute, 2, 10, QLatin1Char('0'))
      .toLatin1();
}

std::shared_ptr<platform::HtmlDocument> Loaded(const QByteArray& body) {
  auto document = std::make_shared<platform::HtmlDocument>(kPageUrl);
  document->load("<html><body>" + body + "</body></html>", kPageUrl);
  document->complete();
  return document;
}

// What a parse leaves: its answer, the fields it sets, the note and the latest-files list.
struct Parsed {
  bool ok = false;
  QString answer;
  QStringList stamps;
  Long toFetch = 0;
  Date pending = 0;
  QString ahead;
  std::optional<LatestFilesList> latest;
  bool operator==(const Parsed& o) const {
    const bool sameLatest =
        latest.has_value() == o.latest.has_value() &&
        (!latest || (latest->count == o.latest->count && latest->times == o.latest->times));
    return ok == o.ok && answer == o.answer && stamps == o.stamps && toFetch == o.toFetch &&
           pending == o.pending && ahead == o.ahead && sameLatest;
  }
};

void PrintTo(const Parsed& p, std::ostream* os) {
  *os << (p.ok ? "ok " : "failed ") << p.answer.toStdString() << " ["
      << p.stamps.join(u',').toStdString() << "] toFetch " << p.toFetch << " ahead "
      << p.ahead.toStdString() << " latest " << (p.latest ? p.latest->count : -1);
}

app::ProcessState StartState(Long toFetch, Date newest) {
  app::ProcessState p;
  p.ToFetch = toFetch;
  p.NewestImageTime = newest;
  p.TabUsed[1] = 1;
  p.TabUsed[2] = 1;
  return p;
}

TEST(DirPageRead, GivesWhatTheParseOverTheWholePageGives) {
  const Date notAfter = At(15, 15, 0);
  QByteArray filler;
  for (int i = 0; i < 5000; ++i) filler += "<a href=x>x</a><a href=\"?C=N;O=D\">n</a>";
  QByteArray listing;  // every minute from 14:00 to 14:32, between filler
  for (int m = 0; m <= 32; ++m) listing += "<a href=\"" + Name(15, 14, m) + "\">f</a>" + filler;
  // Large enough to be read on a thread (the small ones below are parsed where they are).
  ASSERT_GE(listing.size(), platform::ThreadedLoadBytes);
  struct Page {
    const char* name;
    QByteArray body;
  };
  const Page pages[] = {
      {"a listing among links that name nothing", listing},
      {"files ahead of the clock among them and at the end",
       "<a href=\"" + Name(16, 1, 0) + "\">a</a>" + listing + "<a href=\"" + Name(17, 2, 0) +
           "\">a</a><a href=\"" + Name(16, 3, 0) + "\">a</a>" + filler},
      {"files of another server and escaped names",
       listing + "<a href=\"http://elsewhere.test/ATX_20061015_1459_N0R.gif\">o</a>" +
           "<a href=\"ATX%5F20061015_1445_N0R.gif\">e</a>"},
      {"nothing but links that name nothing", filler},
      {"only files ahead of the clock",
       "<a href=\"" + Name(16, 1, 0) + "\">a</a><a href=\"" + Name(16, 2, 0) + "\">a</a>"},
  };
  struct Mode {
    Integer mode;
    Long toFetch;
    Date newest;
  };
  const Mode modes[] = {{ParseStart, 6, 0},
                        {ParseStart, 1, 0},
                        {ParseRefresh, 1, At(15, 14, 20)},
                        {ParseRefresh, 1, At(15, 14, 40)},
                        {ParseFillIn, 6, At(15, 14, 10)}};
  app::Settings settings;
  settings.RefreshInterval = 6;
  for (const Page& page : pages) {
    const auto document = Loaded(page.body);
    for (const Mode& m : modes) {
      SCOPED_TRACE(std::string(page.name) + ", mode " + std::to_string(m.mode) + ", toFetch " +
                   std::to_string(m.toFetch));
      const auto latestOf = [&](Parsed& into) {
        return [&into, notAfter](DirPageDocument& d) {
          into.latest = BuildLatestFilesList(d, 1, notAfter);
        };
      };
      Parsed whole;
      {
        app::ProcessState p = StartState(m.toFetch, m.newest);
        BrowserDirPage all(document);
        const platform::Result<QString> r =
            ParseDirPage(m.mode, all, p, settings, latestOf(whole), notAfter, &whole.ahead);
        whole.ok = r.ok();
        whole.answer = r.valueOr(QString());
        whole.stamps = p.DirStamps, whole.toFetch = p.ToFetch, whole.pending = p.PendingImageTime;
      }
      Parsed read;
      {
        app::ProcessState p = StartState(m.toFetch, m.newest);
        const auto r = ReadDirPage(m.mode, document, p, settings, latestOf(read), notAfter,
                                   &read.ahead, [] { return false; });
        ASSERT_TRUE(r);
        read.ok = r->ok();
        read.answer = r->valueOr(QString());
        read.stamps = p.DirStamps, read.toFetch = p.ToFetch, read.pending = p.PendingImageTime;
      }
      EXPECT_EQ(read, whole);
    }
  }
}

TEST(DirPageRead, AReadDroppedWhileUnderWayChangesNothingAndTheLoopRunsMeanwhile) {
  // Many links that do name files, all ahead of the clock: each is read whole, none is taken.
  QByteArray body;
  for (int i = 0; i < 200'000; ++i) body += "<a href=\"" + Name(20, 1, 0) + "\">f</a>";
  const auto document = Loaded(body);
  app::Settings settings;
  app::ProcessState p = StartState(6, 0);
  p.DirStamps = QStringList{QStringLiteral("kept")};
  QString ahead = QStringLiteral("kept");
  bool built = false;
  // The turns of the event loop, counted by a timer that comes due at every turn; the read is
  // dropped once the loop has turned a few times while it was under way (the read of the whole
  // page, below, takes hundreds of times as long as those turns).
  int turns = 0;
  QTimer turn;
  QObject::connect(&turn, &QTimer::timeout, [&] { ++turns; });
  turn.start(0);
  int turnsAtTheDrop = -1;
  const auto r = ReadDirPage(
      ParseStart, document, p, settings, [&](DirPageDocument&) { built = true; }, At(15, 15, 0),
      &ahead,
      [&] {
        if (turns < 3) return false;
        if (turnsAtTheDrop < 0) turnsAtTheDrop = turns;
        return true;
      });
  turn.stop();
  EXPECT_FALSE(r);
  EXPECT_GE(turnsAtTheDrop, 3);
  EXPECT_FALSE(built);
  EXPECT_EQ(p.DirStamps, QStringList{QStringLiteral("kept")});
  EXPECT_EQ(p.ToFetch, 6);
  EXPECT_EQ(ahead, QStringLiteral("kept"));

  // Not dropped, the same page is read to its end: nothing taken, the newest ahead named.
  const auto whole = ReadDirPage(ParseStart, document, p, settings, {}, At(15, 15, 0), &ahead,
                                 [] { return false; });
  ASSERT_TRUE(whole);
  EXPECT_FALSE(whole->ok());
  EXPECT_EQ(ahead, QString::fromLatin1(Name(20, 1, 0)));
}

}  // namespace
}  // namespace retrieval
