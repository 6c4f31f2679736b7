// The server under load and against hostile clients, over plain sockets: what one client does
// must not take the server from the others.
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "support/radar_server_process.h"

namespace radar_server {
namespace {

// A page and then its newest picture, on one connection from 127.0.0.1 (a second one when the
// server closed the first after its answer, as a browser does): what the program does first
// for a site. The time until both have come, or -1 when one did not come in `limitMs`.
qint64 PageAndNewestPicture(quint16 port, const QByteArray& page, int limitMs) {
  QElapsedTimer timer;
  timer.start();
  const auto left = [&] {
    return static_cast<int>(std::max<qint64>(0, limitMs - timer.elapsed()));
  };
  auto client = std::make_unique<LoopbackSocket>(port);
  if (!client->Send(GetRequest(page))) return -1;
  const HttpAnswer listing = client->ReadAnswer(left());
  const std::vector<QByteArray> files = PictureLinks(listing.body);
  if (listing.status != 200 || files.empty()) return -1;
  HttpAnswer picture;
  if (client->Send(GetRequest(files.back()))) picture = client->ReadAnswer(left());
  if (picture.status == 0 && client->ClosedWithin(0)) {
    client = std::make_unique<LoopbackSocket>(port);
    if (client->Send(GetRequest(files.back()))) picture = client->ReadAnswer(left());
  }
  if (picture.status != 200 || !picture.body.startsWith("GIF8")) return -1;
  return timer.elapsed();
}

TEST(ServerUnderLoad, AClientThatListsHundredsOfPagesFreezesNoOne) {
  ServerProcess server(kFixedClock);
  ASSERT_TRUE(server.ok()) << server.startError().toStdString();
  // Three hundred pages in a row, each having the server draw its site's pictures ahead.
  std::vector<QByteArray> pages = SitePages(server.port(), {"N0R", "N0V"});
  pages.resize(300);
  LoopbackSocket lister(server.port());
  QByteArray requests;
  for (const QByteArray& page : pages) requests += GetRequest(page);
  ASSERT_TRUE(lister.Send(requests));
  HttpAnswer last;
  for (size_t i = 0; i < pages.size(); ++i) {
    last = lister.ReadAnswer(10000);
    ASSERT_EQ(last.status, 200) << pages[i].toStdString();
  }
  // The oldest picture of the last page is the last the drawing ahead would come to; asked
  // for, it is drawn first, and meanwhile everyone else is answered.
  const std::vector<QByteArray> files = PictureLinks(last.body);
  ASSERT_EQ(files.size(), 37u);
  LoopbackSocket asker(server.port());
  ASSERT_TRUE(asker.Send(GetRequest(files.front())));
  LoopbackSocket other(server.port());
  ASSERT_TRUE(other.Send(GetRequest("/ridge/")));
  EXPECT_EQ(other.ReadAnswer(5000).status, 200);
  const HttpAnswer picture = asker.ReadAnswer(10000);
  EXPECT_EQ(picture.status, 200);
  EXPECT_TRUE(picture.body.startsWith("GIF8"));
}

void NormalClientAmongTwoHundred(quint16 port, bool sameAddress) {
  const std::vector<QByteArray> pages = SitePages(port, {"N0R", "N0S", "N0V"});
  // Each load client reads a page of its own and fetches its pictures, newest first, as the
  // program does.
  std::atomic<bool> stop = false;
  std::atomic<int> answered = 0;
  std::vector<std::thread> load;
  for (int i = 0; i < 200; ++i) {
    load.emplace_back([&, i] {
      const QByteArray from =
          sameAddress ? QByteArray("127.0.0.1") : "127.0.1." + QByteArray::number(1 + i / 4);
      auto client = std::make_unique<LoopbackSocket>(port, from.constData());
      // A connection the server closes after an answer is opened again, as a browser does.
      const auto ask = [&](const QByteArray& path) {
        for (int attempt = 0; attempt < 3 && !stop; ++attempt) {
          if (client->Send(GetRequest(path))) {
            HttpAnswer answer = client->ReadAnswer(20000);
            if (answer.status != 0) return answer;
          }
          client = std::make_unique<LoopbackSocket>(port, from.constData());
        }
        return HttpAnswer{};
      };
      std::vector<QByteArray> files = PictureLinks(ask(pages[static_cast<size_t>(i)]).body);
      while (!stop && !files.empty()) {
        const HttpAnswer picture = ask(files.back());
        files.pop_back();
        if (picture.status != 200) return;
        ++answered;
      }
    });
  }
  QElapsedTimer started;
  started.start();
  while (answered < 200 && started.elapsed() < 20000) QThread::msleep(20);
  // A site none of them reads.
  const qint64 elapsed = PageAndNewestPicture(port, pages.back(), 30000);
  stop = true;
  for (std::thread& client : load) client.join();
  EXPECT_GE(elapsed, 0) << "no answer";
  // A second is the aim (see the load benchmark); this allows for the sanitizer build on a busy
  // machine, which took up to 7 s.
  EXPECT_LT(elapsed, 20000);
}

TEST(ServerUnderLoad, ANormalClientIsAnsweredWhileTwoHundredOthersFetchPictures) {
  // Four clients per address, or all of them from the program's own address.
  for (const bool sameAddress : {false, true}) {
    SCOPED_TRACE(sameAddress ? "all from 127.0.0.1" : "four per address");
    ServerProcess server(kFixedClock);
    ASSERT_TRUE(server.ok()) << server.startError().toStdString();
    NormalClientAmongTwoHundred(server.port(), sameAddress);
  }
}

// A slow client on the program's own address, opening a new connection for each the server
// cuts, holds more connections than one address may: the program's requests wait their turn and
// are answered, every time.
TEST(ServerUnderLoad, AReconnectingSlowClientOnTheProgramsAddressDoesNotLockItOut) {
  ServerProcess server(kFixedClock);
  ASSERT_TRUE(server.ok()) << server.startError().toStdString();
  const Slowloris slowloris(server.port(), 100, {"127.0.0.1"}, 300, /*reconnect=*/true);
  for (int i = 0; i < 5; ++i) {
    const qint64 elapsed = PageAndNewestPicture(server.port(), "/ridge/RadarImg/N0R/ATX/", 15000);
    EXPECT_GE(elapsed, 0) << "try " << i << ": no answer";
  }
}

TEST(ServerUnderLoad, ManyHalfSentHeadsFromOneAddressLeaveRoomForOthers) {
  ServerProcess server(kFixedClock);
  ASSERT_TRUE(server.ok()) << server.startError().toStdString();
  const Slowloris slowloris(server.port(), 300, {"127.0.0.2"}, 500);
  const qint64 elapsed = PageAndNewestPicture(server.port(), "/ridge/RadarImg/N0R/ATX/", 5000);
  EXPECT_GE(elapsed, 0) << "no answer while the half-sent heads hold their connections";
}

// Connections of one address whose first line comes slowly hold no more than that address's
// share of the places for first lines: a client of another address is answered at once, not
// after the first lines' time-out. Times against the wall clock (see wall_clock.cmake).
TEST(ServerFirstLines, SlowFirstLinesOfOneAddressKeepNoOtherAddressWaiting) {
  ServerProcess server(kFixedClock);
  ASSERT_TRUE(server.ok()) << server.startError().toStdString();
  // More than the 1,024 first lines the server looks at at once, each a byte at a time.
  const Slowloris slowloris(server.port(), 1100, {"127.0.0.1"}, 500, false, "GET /ridge/?");
  for (int i = 0; i < 3; ++i) {
    QElapsedTimer timer;
    timer.start();
    LoopbackSocket client(server.port(), "127.0.0.2");
    ASSERT_TRUE(client.Send(GetRequest("/ridge/RadarImg/N0R/ATX/")));
    const HttpAnswer answer = client.ReadAnswer(3000);
    EXPECT_EQ(answer.status, 200) << "try " << i;
    EXPECT_LT(timer.elapsed(), 1000) << "try " << i;
  }
}

TEST(ServerUnderLoad, HalfSentHeadsFromManyAddressesAreCutAtTheHeadDeadline) {
  ServerProcess server(kFixedClock);
  ASSERT_TRUE(server.ok()) << server.startError().toStdString();
  // More than the server takes at once, below what it allows one address.
  std::vector<QByteArray> addresses;
  for (int i = 10; i < 20; ++i) addresses.push_back("127.0.0." + QByteArray::number(i));
  const Slowloris slowloris(server.port(), 300, addresses, 500);
  // The heads get ten seconds to come in whole; then their connections go to others.
  const qint64 elapsed = PageAndNewestPicture(server.port(), "/ridge/RadarImg/N0R/ATX/", 20000);
  EXPECT_GE(elapsed, 0) << "no answer while the half-sent heads hold every connection";
}

TEST(ServerUnderLoad, TheHeadDeadlineDoesNotCutAnAnswerThatWaits) {
  ServerProcess server(kFixedClock +
                       QStringList{QStringLiteral("--head-timeout"), QStringLiteral("1"),
                                   QStringLiteral("--fault-slow"), QStringLiteral("2500")});
  ASSERT_TRUE(server.ok()) << server.startError().toStdString();
  LoopbackSocket client(server.port());
  // Two requests in a row: the second head is in long before the first answer has gone.
  ASSERT_TRUE(client.Send(GetRequest("/ridge/") + GetRequest("/ridge/RadarImg/")));
  EXPECT_EQ(client.ReadAnswer(5000).status, 200);
  EXPECT_EQ(client.ReadAnswer(5000).status, 200);
  // Waiting for a request's head is what the deadline cuts.
  EXPECT_TRUE(client.ClosedWithin(3000));
}

}  // namespace
}  // namespace radar_server
